#include "jobwork/frmLotReceiveEntryReports.h"

#include "books/OnLineModes.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "db/SavedQueries.h"
#include "jobwork/JobworkEntryReports.h"
#include "jobwork/frmLotReceiveEntry.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace LotEntryReports;
using namespace JobworkEntryReports;

frmLotReceiveEntryReports::frmLotReceiveEntryReports()
    : LotReportWindow(QStringLiteral("LotReceiveEntryReports"))
{
    setObjectName(QStringLiteral("frmLotReceiveEntryReports"));
    setWindowTitle(QStringLiteral("Lot Receive Entry Reports"));

    FrameParty = Named(new QGroupBox(QStringLiteral("All / Particular Party"), this), "FrameParty");
    lblParty = Named(new QLabel(QStringLiteral("Blank For All"), FrameParty), "lblParty");
    dbcParty = Named(new DataCombo(FrameParty), "dbcParty");
    dbcParty->setMinimumWidth(280);
    auto* party = new QVBoxLayout(FrameParty);
    party->addWidget(lblParty);
    party->addWidget(dbcParty);

    FrameFirm = Named(new QGroupBox(QStringLiteral("All / Particular Firm"), this), "FrameFirm");
    lblFirm = Named(new QLabel(QStringLiteral("Blank For All"), FrameFirm), "lblFirm");
    dbcFirm = Named(new DataCombo(FrameFirm), "dbcFirm");
    dbcFirm->setMinimumWidth(280);
    auto* firm = new QVBoxLayout(FrameFirm);
    firm->addWidget(lblFirm);
    firm->addWidget(dbcFirm);

    MakePeriod(QStringLiteral("Date Selection"));

    FrameSort = Named(new QGroupBox(QStringLiteral("Sorting On"), this), "FrameSort");
    optPartyWise = Named(new QRadioButton(QStringLiteral("&Party Wise Report"), FrameSort), "optPartyWise");
    optDateWise = Named(new QRadioButton(QStringLiteral("&Date Wise Report"), FrameSort), "optDateWise");
    optInvoiceWise
        = Named(new QRadioButton(QStringLiteral("&Challan Wise Report"), FrameSort), "optInvoiceWise");
    optLotNoWise = Named(new QRadioButton(QStringLiteral("&Lot No. Wise Report"), FrameSort), "optLotNoWise");
    optItemWise = Named(new QRadioButton(QStringLiteral("&Item Wise Report"), FrameSort), "optItemWise");
    auto* sorts = new QGridLayout(FrameSort);
    sorts->addWidget(optPartyWise, 0, 0);
    sorts->addWidget(optDateWise, 0, 1);
    sorts->addWidget(optInvoiceWise, 1, 0);
    sorts->addWidget(optLotNoWise, 1, 1);
    sorts->addWidget(optItemWise, 2, 0);

    FramePayments = Named(new QGroupBox(QStringLiteral("OutStanding Payments"), this), "FramePayments");
    optPending = Named(new QRadioButton(QStringLiteral("&Pending"), FramePayments), "optPending");
    optCleared = Named(new QRadioButton(QStringLiteral("&Cleared"), FramePayments), "optCleared");
    optOutStandingBoth
        = Named(new QRadioButton(QStringLiteral("&Both"), FramePayments), "optOutStandingBoth");
    auto* payments = new QHBoxLayout(FramePayments);
    payments->addWidget(optPending);
    payments->addWidget(optCleared);
    payments->addWidget(optOutStandingBoth);

    MakeButtons();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOnline);
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);

    auto* left = new QVBoxLayout;
    left->addWidget(FrameParty);
    left->addWidget(FrameFirm);
    left->addWidget(FrameDate);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(FrameSort);
    right->addWidget(FramePayments);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addLayout(buttons);

    QWidget* order[]
        = { dbcParty, dbcFirm, dtFrom, dtTo, optPartyWise, optDateWise, optInvoiceWise, optLotNoWise,
              optItemWise, optPending, optCleared, optOutStandingBoth, cmdOnline, cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Opening: party wise, both payments, the year's start to today; the firms listed first.
    optPartyWise->setChecked(true);
    optOutStandingBoth->setChecked(true);
    OpenOnPeriod();
    dbcParty->SetLeaveCheck(QStringLiteral("Invalid Party..."), QStringLiteral("Report"));
    dbcFirm->SetLeaveCheck(QStringLiteral("Invalid Group..."), QStringLiteral("Report"));
    GuardUi(windowTitle(), [&] {
        dbcFirm->SetList(Firms(State().CompanyConnection));
        dbcParty->SetList(ReceiveParties(State().CompanyConnection));
    });

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dbcParty, dbcFirm, dtFrom, dtTo });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });
    for (QWidget* w : std::initializer_list<QWidget*> { cmdOnline, cmdReport, cmdExit })
        keys->Highlight(w);
}

OutSort frmLotReceiveEntryReports::Sort() const
{
    return SortChosen(optDateWise, optInvoiceWise, optLotNoWise, optItemWise);
}

Payment frmLotReceiveEntryReports::PaymentState() const
{
    return PaymentChosen(optPending, optCleared);
}

QString frmLotReceiveEntryReports::Party() const
{
    return dbcParty->Text().trimmed();
}

QString frmLotReceiveEntryReports::Firm() const
{
    return dbcFirm->Text().trimmed();
}

void frmLotReceiveEntryReports::Report()
{
    RunReport(
        [this](ReportRunner& r) {
            GetSubHeader(OutSubHeader(Party(), Sort(), PaymentState(), dtFrom->Value(), dtTo->Value()));
            r.SetSortFields(OutSortFields(Sort(), ReceiveQuery));
            r.SetReportFile(ReceiveReportFile);
            r.Control.SelectionFormula
                = OutSelection(Firm(), Party(), PaymentState(), dtFrom->Value(), dtTo->Value(), ReceiveQuery);
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 6); });
}

namespace {

// The receipts of the window's party and period, in its order, one row per line; the firm and
// the payments do not narrow the grid.
OnLineQuery ReceiveLines()
{
    if (!Forms::IsLoaded<frmLotReceiveEntryReports>())
        return {};
    const auto& r = Forms::Get<frmLotReceiveEntryReports>();
    QString order;
    switch (r.Sort()) {
    case OutSort::PartyWise:
        order = QStringLiteral("PartyName");
        break;
    case OutSort::DateWise:
    case OutSort::ChallanWise:
        order = QStringLiteral("InvoiceDate");
        break;
    case OutSort::LotNoWise:
        order = QStringLiteral("LotNo");
        break;
    case OutSort::ItemWise:
        order = QStringLiteral("ItemName");
        break;
    }
    OnLineQuery q = OnLineModes::PartyPeriod(
        QStringLiteral("SrNo, ChallanNo, InvoiceDate AS ChallanDate, PartyName, ItemName, LotNo, JobRate, "
                       "Takas AS Pics"),
        ReceiveQuery, QStringLiteral("PartyName"), r.Party(), QStringLiteral("InvoiceDate"),
        r.dtFrom->Value(), r.dtTo->Value(), { order, QStringLiteral("SrNo"), QStringLiteral("RowNo") });
    q.DateColumns << QStringLiteral("ChallanDate");
    return q;
}

} // namespace

void frmLotReceiveEntryReports::RegisterOnLineMode()
{
    OnLineMode m;
    m.Key = QStringLiteral("LotReceiveEntryReports");
    m.Query = ReceiveLines;
    m.EntryWindow = QStringLiteral("frmLotReceiveEntry");
    m.Find = [](QWidget* entry, const QString& serial) {
        if (auto* f = qobject_cast<frmLotReceiveEntry*>(entry))
            f->FindRecordFromOnLine(serial);
    };
    OnLineModes::Register(m);
}
