#include "lotregister/frmDygIIFmt1InvoiceEntryReport.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace LotEntryReports;

frmDygIIFmt1InvoiceEntryReport::frmDygIIFmt1InvoiceEntryReport()
    : LotReportWindow(QStringLiteral("DygIIFmt1InvoiceEntryReports"))
{
    setObjectName(QStringLiteral("frmDygIIFmt1InvoiceEntryReport"));
    setWindowTitle(QStringLiteral("Lot Register (Out) Entry Reports"));

    // Made in the keyboard's order: the first box takes the focus when the window opens.
    FrameFirm = Named(new QGroupBox(QStringLiteral("All / Particular Firm"), this), "FrameFirm");
    lblFirm = Named(new QLabel(QStringLiteral("Blank For All"), FrameFirm), "lblFirm");
    dbcFirm = Named(new DataCombo(FrameFirm), "dbcFirm");
    dbcFirm->setMinimumWidth(280);
    auto* firm = new QVBoxLayout(FrameFirm);
    firm->addWidget(lblFirm);
    firm->addWidget(dbcFirm);

    FrameParty = Named(new QGroupBox(QStringLiteral("All / Particular Party"), this), "FrameParty");
    lblParty = Named(new QLabel(QStringLiteral("Blank For All"), FrameParty), "lblParty");
    dbcParty = Named(new DataCombo(FrameParty), "dbcParty");
    dbcParty->setMinimumWidth(280);
    auto* party = new QVBoxLayout(FrameParty);
    party->addWidget(lblParty);
    party->addWidget(dbcParty);

    MakePeriod(QStringLiteral("Date Selection"));

    FrameBillDetail = Named(new QGroupBox(QStringLiteral("View Bill Detail"), this), "FrameBillDetail");
    OptYes = Named(new QRadioButton(QStringLiteral("&Yes"), FrameBillDetail), "OptYes");
    OptNo = Named(new QRadioButton(QStringLiteral("&No"), FrameBillDetail), "OptNo");
    auto* bill = new QHBoxLayout(FrameBillDetail);
    bill->addWidget(OptYes);
    bill->addWidget(OptNo);

    FramePayments = Named(new QGroupBox(QStringLiteral("OutStanding Payments"), this), "FramePayments");
    optPending = Named(new QRadioButton(QStringLiteral("&Pending"), FramePayments), "optPending");
    optCleared = Named(new QRadioButton(QStringLiteral("&Cleared"), FramePayments), "optCleared");
    optOutStandingBoth
        = Named(new QRadioButton(QStringLiteral("&Both"), FramePayments), "optOutStandingBoth");
    auto* payments = new QHBoxLayout(FramePayments);
    payments->addWidget(optPending);
    payments->addWidget(optCleared);
    payments->addWidget(optOutStandingBoth);

    FrameSort = Named(new QGroupBox(QStringLiteral("Sorting On"), this), "FrameSort");
    optInvoiceWise
        = Named(new QRadioButton(QStringLiteral("&Challan Wise Report"), FrameSort), "optInvoiceWise");
    optDateWise = Named(new QRadioButton(QStringLiteral("&Date Wise Report"), FrameSort), "optDateWise");
    optPartyWise = Named(new QRadioButton(QStringLiteral("&Party Wise Report"), FrameSort), "optPartyWise");
    optLotNoWise = Named(new QRadioButton(QStringLiteral("&Lot No. Wise Report"), FrameSort), "optLotNoWise");
    optItemWise = Named(new QRadioButton(QStringLiteral("&Item Wise Report"), FrameSort), "optItemWise");
    auto* sorts = new QGridLayout(FrameSort);
    sorts->addWidget(optInvoiceWise, 0, 0);
    sorts->addWidget(optDateWise, 0, 1);
    sorts->addWidget(optPartyWise, 1, 0);
    sorts->addWidget(optLotNoWise, 1, 1);
    sorts->addWidget(optItemWise, 2, 0);

    MakeButtons();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOnline);
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);

    auto* left = new QVBoxLayout;
    left->addWidget(FrameFirm);
    left->addWidget(FrameParty);
    left->addWidget(FrameDate);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(FrameBillDetail);
    right->addWidget(FramePayments);
    right->addWidget(FrameSort);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addLayout(buttons);

    QWidget* order[] = { dbcFirm, dbcParty, dtFrom, dtTo, OptYes, OptNo, optPending, optCleared,
        optOutStandingBoth, optInvoiceWise, optDateWise, optPartyWise, optLotNoWise, optItemWise, cmdOnline,
        cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Opening: party wise, both payments, without the bill details, the year's start to today.
    OptNo->setChecked(true);
    optOutStandingBoth->setChecked(true);
    optPartyWise->setChecked(true);
    OpenOnPeriod();
    dbcFirm->SetLeaveCheck(QStringLiteral("Invalid Group..."), QStringLiteral("Report"));
    dbcParty->SetLeaveCheck(QStringLiteral("Invalid Party..."), QStringLiteral("Report"));
    GuardUi(windowTitle(), [&] {
        dbcFirm->SetList(Firms(State().CompanyConnection));
        dbcParty->SetList(OutParties(State().CompanyConnection));
    });

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dbcFirm, dbcParty, dtFrom, dtTo });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });
    for (QWidget* w : std::initializer_list<QWidget*> { cmdOnline, cmdReport, cmdExit })
        keys->Highlight(w);
}

OutSort frmDygIIFmt1InvoiceEntryReport::Sort() const
{
    return SortChosen(optDateWise, optInvoiceWise, optLotNoWise, optItemWise);
}

Payment frmDygIIFmt1InvoiceEntryReport::PaymentState() const
{
    return PaymentChosen(optPending, optCleared);
}

QString frmDygIIFmt1InvoiceEntryReport::Party() const
{
    return dbcParty->Text().trimmed();
}

QString frmDygIIFmt1InvoiceEntryReport::Firm() const
{
    return dbcFirm->Text().trimmed();
}

void frmDygIIFmt1InvoiceEntryReport::Report()
{
    RunReport(
        [this](ReportRunner& r) {
            GetSubHeader(OutSubHeader(Party(), Sort(), PaymentState(), dtFrom->Value(), dtTo->Value()));
            r.SetSortFields(OutSortFields(Sort()));
            r.SetReportFile(OutReportFile(OptYes->isChecked()));
            r.Control.SelectionFormula
                = OutSelection(Firm(), Party(), PaymentState(), dtFrom->Value(), dtTo->Value());
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 6); });
}
