/*
 * Lets the user choose firm, party, period, payment state and sorting, and turns these into a
 * printed report or an on-line list of dispatch lines. The constructor builds the choices and sets
 * the opening state; Sort, PaymentState, Party and Firm read them back whenever they are needed,
 * so no copy is kept. Report and Lines hand those answers to LotEntryReports, which supplies the
 * selection, the sort fields and the query.
 */
#include "lotregister/frmDygIIFmt1InvoiceEntryReport.h"

#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "db/SavedQueries.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

frmDygIIFmt1InvoiceEntryReport::frmDygIIFmt1InvoiceEntryReport()
    : LotReportWindow(QStringLiteral("DygIIFmt1InvoiceEntryReports"))
{
    setObjectName(QStringLiteral("frmDygIIFmt1InvoiceEntryReport"));
    setWindowTitle(QStringLiteral("Lot Register (Out) Entry Reports"));

    // Made in the keyboard's order: the first box takes the focus when the window opens.
    FrameFirm = ParticularFrame(QStringLiteral("Firm"), dbcFirm, &lblFirm);
    FrameParty = ParticularFrame(QStringLiteral("Party"), dbcParty, &lblParty);
    MakePeriod(QStringLiteral("Date Selection"));
    FrameBillDetail = ChoiceFrame(this, QStringLiteral("View Bill Detail"), "FrameBillDetail",
        { { OptYes, QStringLiteral("&Yes"), "OptYes" }, { OptNo, QStringLiteral("&No"), "OptNo" } }, 2);
    FramePayments = PaymentsFrame(optPending, optCleared, optOutStandingBoth);
    FrameSort = ChoiceFrame(this, QStringLiteral("Sorting On"), "FrameSort",
        { { optInvoiceWise, QStringLiteral("C&hallan Wise Report"), "optInvoiceWise" },
            { optDateWise, QStringLiteral("&Date Wise Report"), "optDateWise" },
            { optPartyWise, QStringLiteral("P&arty Wise Report"), "optPartyWise" },
            { optLotNoWise, QStringLiteral("&Lot No. Wise Report"), "optLotNoWise" },
            { optItemWise, QStringLiteral("&Item Wise Report"), "optItemWise" } },
        2);
    MakeButtons();
    LayOutColumns({ FrameFirm, FrameParty, FrameDate }, { FrameBillDetail, FramePayments, FrameSort });
    // The tab order is given apart from the layout, so a control added to a frame has to be added
    // here as well.
    SetTabChain({ dbcFirm, dbcParty, dtFrom, dtTo, OptYes, OptNo, optPending, optCleared, optOutStandingBoth,
        optInvoiceWise, optDateWise, optPartyWise, optLotNoWise, optItemWise, cmdOnline, cmdReport,
        cmdExit });

    // Opening: party wise, both payments, without the bill details, the year's start to today.
    OptNo->setChecked(true);
    optOutStandingBoth->setChecked(true);
    optPartyWise->setChecked(true);
    OpenOnPeriod();
    dbcFirm->SetLeaveCheck(QStringLiteral("Invalid Group..."), QStringLiteral("Report"));
    dbcParty->SetLeaveCheck(QStringLiteral("Invalid Party..."), QStringLiteral("Report"));
    GuardUi(windowTitle(), [&] {
        dbcFirm->SetList(LotEntryReports::Firms(State().CompanyConnection));
        dbcParty->SetList(LotEntryReports::OutParties(State().CompanyConnection));
    });
    KeyOrder({ dbcFirm, dbcParty, dtFrom, dtTo });
}

// optPartyWise is not passed on: party wise is what remains when none of these four is ticked. A
// new sorting therefore needs its own argument, or it would be taken for party wise.
LotEntryReports::OutSort frmDygIIFmt1InvoiceEntryReport::Sort() const
{
    return SortChosen(optDateWise, optInvoiceWise, optLotNoWise, optItemWise);
}

// Works the same way: both payments is the case where neither pending nor cleared is ticked.
LotEntryReports::Payment frmDygIIFmt1InvoiceEntryReport::PaymentState() const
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
    // The first function fills the report from the controls as they stand when it runs, with one
    // Sort() behind both the sub header and the sort fields. The second is passed separately and
    // clears sort fields on the control.
    RunReport(
        [this](ReportRunner& r) {
            GetSubHeader(LotEntryReports::OutSubHeader(
                Party(), Sort(), PaymentState(), dtFrom->Value(), dtTo->Value()));
            r.SetSortFields(LotEntryReports::OutSortFields(Sort()));
            r.SetReportFile(LotEntryReports::OutReportFile(OptYes->isChecked()));
            r.Control.SelectionFormula = LotEntryReports::OutSelection(
                Firm(), Party(), PaymentState(), dtFrom->Value(), dtTo->Value());
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 6); });
}

// The dispatches of the party and period, one row per line.
OnLineQuery frmDygIIFmt1InvoiceEntryReport::Lines() const
{
    // Firm and payment state are not part of this query, unlike the selection of the printed
    // report, so the on-line list can hold more dispatches than the print for the same choices.
    OnLineQuery q
        = LotEntryReports::OutLines(QStringLiteral("*"), Party(), Sort(), dtFrom->Value(), dtTo->Value());
    // The money and date columns are looked up under the saved query's name, so they have to fit
    // the columns that "*" brings in.
    q.MoneyColumns = SavedQueries::MoneyColumns(LotEntryReports::OutQuery);
    q.DateColumns = SavedQueries::DateColumns(LotEntryReports::OutQuery);
    return q;
}
