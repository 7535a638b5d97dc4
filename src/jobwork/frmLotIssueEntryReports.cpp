/*
 * Builds the window of the lot issue register and turns its choices into a report or an on-line
 * list. The frames and buttons are made first, then laid out and chained for Tab, and last given
 * their opening values. Report and Lines both read the party, order and dates at the moment they
 * run, so the printed register and the grid follow the same choices.
 */
#include "jobwork/frmLotIssueEntryReports.h"

#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkEntryReports.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

frmLotIssueEntryReports::frmLotIssueEntryReports()
    : LotReportWindow(QStringLiteral("LotIssueEntryReports"))
{
    setObjectName(QStringLiteral("frmLotIssueEntryReports"));
    setWindowTitle(QStringLiteral("Lot Issue Entry Reports"));

    // The call also hands back the combo through dbcParty, so it has to come before the layout,
    // the Tab chain and the filling of the list.
    FrameParty = ParticularFrame(QStringLiteral("Party"), dbcParty);
    MakePeriod(QStringLiteral("Date Selection"));
    FrameSort = InSortFrame(optPartyWise, optDateWise, optLotNoWise, optItemWise);
    MakeButtons();
    LayOutColumns({ FrameParty, FrameDate, FrameSort });
    SetTabChain({ dbcParty, dtFrom, dtTo, optPartyWise, optDateWise, optLotNoWise, optItemWise, cmdOnline,
        cmdReport, cmdExit });

    // Opening: party wise, the year's start to today, every party.
    optPartyWise->setChecked(true);
    OpenOnPeriod();
    dbcParty->SetLeaveCheck(QStringLiteral("Invalid Party..."), QStringLiteral("Report"));
    GuardUi(windowTitle(),
        [&] { dbcParty->SetList(JobworkEntryReports::IssueParties(State().CompanyConnection)); });
    KeyOrder({ dbcParty, dtFrom, dtTo });
}

LotEntryReports::InSort frmLotIssueEntryReports::Sort() const
{
    // Party wise is not passed: it is the order left when none of the other three options is
    // checked.
    return InSortChosen(optDateWise, optLotNoWise, optItemWise);
}

QString frmLotIssueEntryReports::Party() const
{
    // Blanks around the name are dropped, so a box holding only spaces gives the same empty text
    // as an untouched one.
    return dbcParty->Text().trimmed();
}

void frmLotIssueEntryReports::Report()
{
    RunReport(
        [this](ReportRunner& r) {
            GetSubHeader(LotEntryReports::InSubHeader(Party(), Sort(), dtFrom->Value(), dtTo->Value()));
            r.SetSortFields(LotEntryReports::InSortFields(Sort(), JobworkEntryReports::IssueQuery));
            r.SetReportFile(JobworkEntryReports::IssueReportFile);
            r.Control.SelectionFormula
                = JobworkEntryReports::IssueSelection(Party(), dtFrom->Value(), dtTo->Value());
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 5); });
}

OnLineQuery frmLotIssueEntryReports::Lines() const
{
    return LotEntryReports::InLines(
        Party(), Sort(), dtFrom->Value(), dtTo->Value(), JobworkEntryReports::IssueQuery);
}
