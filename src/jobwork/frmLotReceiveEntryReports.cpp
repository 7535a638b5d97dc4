/*
 * Builds the window of the lot receipt register and turns its choices into a report or an on-line
 * list. The constructor makes the frames, arranges them for layout and Tab, sets the opening
 * choices and only then fills the two lists from the company database. Small readers give the
 * order, payment state, party and firm when asked; Report uses all four, while Lines goes by
 * party, order and dates.
 */
#include "jobwork/frmLotReceiveEntryReports.h"

#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkEntryReports.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

frmLotReceiveEntryReports::frmLotReceiveEntryReports()
    : LotReportWindow(QStringLiteral("LotReceiveEntryReports"))
{
    setObjectName(QStringLiteral("frmLotReceiveEntryReports"));
    setWindowTitle(QStringLiteral("Lot Receive Entry Reports"));

    // This call and the next also hand back the combo and its label through their arguments, so
    // both must come before the Tab chain and the lists that use them.
    FrameParty = ParticularFrame(QStringLiteral("Party"), dbcParty, &lblParty);
    FrameFirm = ParticularFrame(QStringLiteral("Firm"), dbcFirm, &lblFirm);
    MakePeriod(QStringLiteral("Date Selection"));
    FrameSort = ChoiceFrame(this, QStringLiteral("Sorting On"), "FrameSort",
        { { optPartyWise, QStringLiteral("P&arty Wise Report"), "optPartyWise" },
            { optDateWise, QStringLiteral("&Date Wise Report"), "optDateWise" },
            { optInvoiceWise, QStringLiteral("C&hallan Wise Report"), "optInvoiceWise" },
            { optLotNoWise, QStringLiteral("&Lot No. Wise Report"), "optLotNoWise" },
            { optItemWise, QStringLiteral("&Item Wise Report"), "optItemWise" } },
        2);
    FramePayments = PaymentsFrame(optPending, optCleared, optOutStandingBoth);
    MakeButtons();
    LayOutColumns({ FrameParty, FrameFirm, FrameDate }, { FrameSort, FramePayments });
    SetTabChain({ dbcParty, dbcFirm, dtFrom, dtTo, optPartyWise, optDateWise, optInvoiceWise, optLotNoWise,
        optItemWise, optPending, optCleared, optOutStandingBoth, cmdOnline, cmdReport, cmdExit });

    // Opening: party wise, both payments, the year's start to today; the firms listed first.
    optPartyWise->setChecked(true);
    optOutStandingBoth->setChecked(true);
    OpenOnPeriod();
    dbcParty->SetLeaveCheck(QStringLiteral("Invalid Party..."), QStringLiteral("Report"));
    dbcFirm->SetLeaveCheck(QStringLiteral("Invalid Group..."), QStringLiteral("Report"));
    GuardUi(windowTitle(), [&] {
        // Both lists are filled in one guarded step, so if reading the firms throws, the parties
        // are not read either.
        dbcFirm->SetList(LotEntryReports::Firms(State().CompanyConnection));
        dbcParty->SetList(JobworkEntryReports::ReceiveParties(State().CompanyConnection));
    });
    KeyOrder({ dbcParty, dbcFirm, dtFrom, dtTo });
}

LotEntryReports::OutSort frmLotReceiveEntryReports::Sort() const
{
    // Party wise is not passed: it is the order left when none of these four options is checked.
    return SortChosen(optDateWise, optInvoiceWise, optLotNoWise, optItemWise);
}

LotEntryReports::Payment frmLotReceiveEntryReports::PaymentState() const
{
    // Both payments is the remainder too, when neither pending nor cleared is checked.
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
            GetSubHeader(LotEntryReports::OutSubHeader(
                Party(), Sort(), PaymentState(), dtFrom->Value(), dtTo->Value()));
            r.SetSortFields(LotEntryReports::OutSortFields(Sort(), JobworkEntryReports::ReceiveQuery));
            r.SetReportFile(JobworkEntryReports::ReceiveReportFile);
            // The firm takes effect here, in the selection; the sub-header above is built without
            // it.
            r.Control.SelectionFormula = LotEntryReports::OutSelection(Firm(), Party(), PaymentState(),
                dtFrom->Value(), dtTo->Value(), JobworkEntryReports::ReceiveQuery);
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 6); });
}

// The receipts of the party and period, one row per line.
OnLineQuery frmLotReceiveEntryReports::Lines() const
{
    // The column list renames as it selects: InvoiceDate comes out as ChallanDate and Takas as
    // Pics, so whatever refers to the result's columns must use the new names.
    OnLineQuery q = LotEntryReports::OutLines(
        QStringLiteral("SrNo, ChallanNo, InvoiceDate AS ChallanDate, PartyName, ItemName, LotNo, JobRate, "
                       "Takas AS Pics"),
        Party(), Sort(), dtFrom->Value(), dtTo->Value(), JobworkEntryReports::ReceiveQuery);
    // Named by its alias, since the result has no column called InvoiceDate.
    q.DateColumns << QStringLiteral("ChallanDate");
    return q;
}
