/*
 * Covers the outstanding reports window for sales, purchase and general purchase: its lists, the
 * options that switch each other on and off, the filters, and the report that comes out. Parties
 * can be narrowed by ticking names, by an agent, by a ref-by name or by a range of days, and the
 * tests read the joined result from Runner.Control.SelectionFormula and from the preview's detail
 * lines. Choices partly exclude one another, so the order of clicks and focus moves matters in the
 * tests. Texts are typed as real keys, because the boxes react to each one.
 */
#include "finalaccounts/frmOutStandingDueReports.h"
#include "TestFolders.h"

#include "OutstandingWindowTest.h"
#include "Previews.h"
#include "TabWalk.h"
#include "TestFixtures.h"
#include "common/FormHelpers.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class OutStandingWindow : public OutstandingWindowTest<frmOutStandingDueReports> {
protected:
    // Asserts exactly one match before ticking, so a misspelt or filtered-out name fails here and
    // not later in the report. The ASSERT needs a function returning void, and it leaves this
    // helper only, not the calling test.
    static void Tick(QListWidget* list, const QString& name)
    {
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        items.front()->setCheckState(Qt::Checked);
    }
    // Selecting everything first makes the keys replace the old text. The focus stays in the box,
    // so whatever happens on leaving it has to be triggered by the test.
    static void Type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The detail lines of the one preview open, which it then closes.
    static QStringList PreviewDetails() { return Previews::TakeDetails(true); }
    QString Flag() const
    {
        return Db().Scalar(QStringLiteral("SELECT TempOutStandingSalPur FROM tbl_TempTablesInUse")).ToText();
    }
};

TEST_F(OutStandingWindow, EachBookOpensWithItsTextsAndLists)
{
    // Gives the Purchase book one bill, from account 203 through agent 301, so its lists hold just
    // CHETAN and AGENT ONE. The general purchase book gets nothing and its lists stay empty.
    Db().ExecScript(
        QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Type, Date, BVNo, AccCode, AgentCode, InvoiceAmt) "
                       "VALUES (1, 'PUR', '2026-05-01', 'P-1', 203, 301, 10000);"));
    struct Case {
        const char* Book;
        const char* Caption;
        const char* AsOn;
        QStringList Agents;
        QStringList Parties;
    } cases[] = {
        { "Sales", "Out-Standing Sales Reports", "Recd As On :", { "AGENT ONE" },
            { "ASHA", "BINA", "CHETAN" } },
        { "Purchase", "Out-Standing Purchase Reports", "Paid As On :", { "AGENT ONE" }, { "CHETAN" } },
        { "GrPur", "Out-Standing General Purchase Reports", "Paid As On :", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Book);
        auto& f = Open(c.Book);
        EXPECT_EQ(f.windowTitle(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f.lblTitle->text(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(f.lblAsOn->text(), QString::fromLatin1(c.AsOn));
        // Comes out true for Sales and Purchase and false for GrPur, the one book whose agent box
        // is disabled.
        EXPECT_EQ(f.dbcAgent->isEnabled(), !c.Agents.isEmpty() || QByteArray(c.Book) != "GrPur");
        EXPECT_EQ(f.dbcAgent->List(), c.Agents);
        // The ref-by names are the same whichever book is open, unlike the agents and parties.
        EXPECT_EQ(f.dbcRefBy->List(), (QStringList { "LOCAL", "MR JOSHI", "MR SHAH" }));
        EXPECT_EQ(f.ListedParties(), c.Parties);
        EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
        EXPECT_EQ(f.dtAsOn->Value(), QDate(2027, 3, 31));
        // Differs from the two dates above, which start at the year's end.
        EXPECT_EQ(f.dtDueAsOn->Value(), QDate(2026, 6, 15));
        for (QRadioButton* on : { f.optOutStanding, f.optPartyWise, f.optNameWise, f.optLedgerBalYes,
                 f.optMultiNo, f.optSelected, f.OptAllBill })
            EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
        EXPECT_FALSE(f.dtDueAsOn->isEnabled());
        EXPECT_FALSE(f.txtFromDays->isEnabled());
    }
}

TEST_F(OutStandingWindow, OptionsEnableWhatTheyUse)
{
    auto& f = Open();
    struct Case {
        QRadioButton* Option;
        bool DueDate, DayOptions;
    } cases[] = { { f.optDue, true, false }, { f.optAll, false, false }, { f.optOutStanding, false, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Option->objectName().toStdString());
        // Tries to switch the day range on before each option. It works for the first case, as
        // Out-Standing is chosen at the start; Due then disables the range and falls back to all
        // bills. In the next two cases the option is still disabled, so the click does nothing,
        // and returning to Out-Standing enables it again without selecting it.
        f.OptSelectDays->click();
        c.Option->click();
        EXPECT_EQ(f.dtDueAsOn->isEnabled(), c.DueDate);
        EXPECT_EQ(f.OptSelectDays->isEnabled(), c.DayOptions);
        EXPECT_TRUE(f.OptAllBill->isChecked());
        EXPECT_FALSE(f.txtFromDays->isEnabled());
    }
    f.OptSelectDays->click();
    EXPECT_TRUE(f.txtFromDays->isEnabled());
    EXPECT_TRUE(f.txtToDays->isEnabled());
    // Choosing the range also takes the user straight to its first box.
    EXPECT_EQ(QApplication::focusWidget(), f.txtFromDays);
}

TEST_F(OutStandingWindow, TheFilterTakesQuotesAndWildcardsAsTyped)
{
    // The doubled quote in the SQL stores D'SOUZA with a single one. 500 MILLS is there as a
    // decoy: if % acted as a wildcard, typing 50% would list it beside 50% TRADERS.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name) VALUES (204, 'D''SOUZA'), (205, '50% TRADERS'), (206, "
        "'500 MILLS');"
        "INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, InvoiceAmt) VALUES "
        "(20, 'SAL', '2026-05-01', 'D-1', 204, 10000), (21, 'SAL', '2026-05-01', 'D-2', 205, 10000),"
        "(22, 'SAL', '2026-05-01', 'D-3', 206, 10000);"));
    auto& f = Open();
    // A quote passed on raw would break the query, and the letter case differs from the stored
    // name, yet the party must be found without any dialog.
    Type(f.txt1, QStringLiteral("D'Souza"));
    EXPECT_EQ(f.ListedParties(), QStringList { "D'SOUZA" });
    Type(f.txt1, QStringLiteral("50%"));
    EXPECT_EQ(f.ListedParties(), QStringList { "50% TRADERS" });
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(OutStandingWindow, TypingAfterChoosingDropsTheChoice)
{
    auto& f = Open();
    Tick(f.List1, QStringLiteral("BINA"));
    EXPECT_TRUE(f.Option1->isChecked());
    EXPECT_EQ(f.SelectiveFlag, QStringLiteral("YES"));
    // One typed letter cancels the tick although BINA still fits the filter, so the press that
    // follows has no party to report on.
    Type(f.txt1, QStringLiteral("B"));
    f.cmdReport->click();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("No Parties Selected...\r\n\r"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("OutStanding Reports"));
    EXPECT_EQ(Previews::One(), nullptr);
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    // All Parties lets the report run again.
    f.optNameWise->click();
    f.cmdReport->click();
    // Nine lines is the full sales list with no filter; the test with a left-out company expects
    // the same number.
    EXPECT_EQ(PreviewDetails().size(), 9);
}

TEST_F(OutStandingWindow, AnAgentReplacesTheChosenParties)
{
    auto& f = Open();
    Tick(f.List1, QStringLiteral("ASHA"));
    f.dbcAgent->setFocus();
    f.dbcAgent->SetText(QStringLiteral("AGENT ONE"));
    // The agent takes effect when its box is left, so the focus moves on and pending events run
    // before the checks.
    f.dbcRefBy->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f.optNameWise->isChecked());
    EXPECT_EQ(f.SelectiveFlag, QString());
    // The tick on ASHA has to vanish from the shared count as well as from the window; otherwise
    // the formula below would name her beside the agent.
    EXPECT_EQ(State().Selection.SelectedItemCount, 0);
    f.cmdReport->click();
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral("({tbl_TempOutStandingSalPur.AgentName} = 'AGENT ONE')"));
    // The agent narrows the nine lines to four.
    EXPECT_EQ(PreviewDetails().size(), 4);
}

TEST_F(OutStandingWindow, DayBoxesHoldWholeDaysInOrder)
{
    auto& f = Open();
    f.OptSelectDays->click();
    struct Case {
        const char* Typed;
        const char* Shown;
    };
    // Leaving writes the days "#0", half away from zero.
    const Case left[] = { { "15.7", "16" }, { "14.5", "15" }, { "15.2", "15" } };
    for (const Case& c : left) {
        SCOPED_TRACE(c.Typed);
        Type(f.txtFromDays, QString::fromLatin1(c.Typed));
        f.cmdExit->setFocus();
        EXPECT_EQ(f.txtFromDays->text(), QString::fromLatin1(c.Shown));
    }
    // Here the box is read while still focused, so these are the effects of the keys alone: the
    // minus is dropped, letters leave 0, and 45 stays. The last one also sets the From value for
    // the check below.
    const Case cases[] = { { "-15", "15" }, { "ab", "0" }, { "45", "45" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Type(f.txtFromDays, QString::fromLatin1(c.Typed));
        EXPECT_EQ(f.txtFromDays->text(), QString::fromLatin1(c.Shown));
    }
    // 30 is below the 45 left in the From box, so leaving is refused and the focus returns to the
    // To box. With 60 the order is right and Enter goes on to the report button.
    Type(f.txtToDays, QStringLiteral("30"));
    f.cmdExit->setFocus();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral("Due Days (From) cannot be greater than Due Days (To)..."));
    EXPECT_EQ(QApplication::focusWidget(), f.txtToDays);
    Type(f.txtToDays, QStringLiteral("60"));
    QTest::keyClick(f.txtToDays, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdReport);
}

// Chosen parties, a day range and a ref-by name all hold at once; the formulas go to the report
// and are emptied afterwards, and the flag is free again.
TEST_F(OutStandingWindow, ReportsWithEveryFilterJoined)
{
    auto& f = Open();
    Tick(f.List1, QStringLiteral("BINA"));
    Tick(f.List1, QStringLiteral("CHETAN"));
    f.OptSelectDays->click();
    Type(f.txtFromDays, QStringLiteral("30"));
    Type(f.txtToDays, QStringLiteral("60"));
    f.dbcRefBy->SetText(QStringLiteral("MR JOSHI"));
    Type(f.txtInterestRate, QStringLiteral("18"));
    f.cmdReport->click();
    // Names are joined with "or" inside one bracket, then the day range and the ref-by name are
    // added with "and". Without that bracket the later conditions would bind to the last name
    // alone.
    EXPECT_EQ(f.Runner.Control.SelectionFormula,
        QStringLiteral(
            "({tbl_TempOutStandingSalPur.AccName}  = 'BINA' or {tbl_TempOutStandingSalPur.AccName}  = "
            "'CHETAN') and ({tbl_TempOutStandingSalPur.AboveBillDays} >= 30 and "
            "{tbl_TempOutStandingSalPur.AboveBillDays} <= 60) and ({tbl_TempOutStandingSalPur.RefBy} = "
            "'MR JOSHI')"));
    // B-8 sits on the upper edge of the range: 16 April to 15 June 2026 is 60 days, and the limit
    // is inclusive. Its interest is 8.00 at 18 %, or 1.44 a year, which for 60 days rounds to
    // 0.24.
    const QStringList details = PreviewDetails();
    ASSERT_EQ(details.size(), 2);
    // 18 % a year on 8.00 for the 60 days past its due date
    EXPECT_EQ(details[0], QStringLiteral("B-8 | 16/04/2026 | 16/04/2026 | 60 | 8.00 | 0.00 | 8.00 | 0.24"));
    EXPECT_TRUE(details[1].startsWith(QStringLiteral("B-7"))) << details[1].toStdString();
    // A formula left behind in the control would carry over into the next report.
    EXPECT_EQ(f.Runner.Control.Formula(6), QString());
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(OutStandingWindow, ACompanyLeftOutOfTheYearIsNamedAfterThePreview)
{
    // The helper can fail fatally inside itself, which would end just the helper; the wrapper
    // stops this test as well.
    ASSERT_NO_FATAL_FAILURE(
        AddListedCompany(QStringLiteral("OLDER"), QStringLiteral("OLDER CO"), QDate(2026, 4, 1)));
    // Takes away a table and resets the version number, so the second company's database counts as
    // one that needs its structure updated.
    Database::Open(Paths::CompanyDatabase(QStringLiteral("OLDER")))
        .ExecScript(QStringLiteral("DROP TABLE tbl_Month; PRAGMA user_version = 0;"));
    // A file in the inuse folder marks the company as open elsewhere. Its name, elsewhere-77, is
    // what the message shows in brackets, and it explains why the update could not simply be done.
    const QString markers = Paths::CompanyFolder(QStringLiteral("OLDER")) + QStringLiteral("/inuse");
    QDir().mkpath(markers);
    QFile marker(markers + QStringLiteral("/elsewhere-77"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    auto& f = Open();
    f.optMultiYes->click();
    f.cmdReport->click();
    // The left-out company does not stop the report: the open company's nine lines still print,
    // and the message names the other one with its reason.
    EXPECT_EQ(PreviewDetails().size(), 9);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Not Included From These Companies Of The Same Year :\r\n\r\nOLDER CO (OLDER) : It needs the "
            "structure update first. The company is open in another program (elsewhere-77)."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("OutStanding Reports"));
}

// Tab walks every choice once, frame by frame, past the dates (the due date only for Due) and the
// party list to Reports and Exit.
TEST_F(OutStandingWindow, TabWalksTheChoicesInOrderToTheButtons)
{
    auto& f = Open();
    f.optOutStanding->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        ("FrameSelection dtTo dtAsOn FrameCriteria FrameSorting FrameLedgerBal FrameMulti txtInterestRate "
         "dbcAgent dbcRefBy FrameDays txt1 List1 FrameReportOn cmdReport cmdExit"));

    // Due changes two stops: dtDueAsOn comes in after the selection frame, and FrameDays drops out
    // because the day options are disabled for it.
    f.optDue->click();
    f.optDue->setFocus();
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        ("FrameSelection dtDueAsOn dtTo dtAsOn FrameCriteria FrameSorting FrameLedgerBal FrameMulti "
         "txtInterestRate dbcAgent dbcRefBy txt1 List1 FrameReportOn cmdReport cmdExit"));
}

} // namespace

namespace {

// "Due AsOn" starts at today moved inside the company's year.
TEST_F(OutStandingWindow, DueAsOnIsProposedInsideTheYear)
{
    // One case for each side of the year from 1 April 2026 to 31 March 2027: a day inside it is
    // kept, a later one becomes the last day, and an earlier one becomes the first.
    const struct {
        QDate Today, Proposed;
    } cases[] = {
        { QDate(2026, 12, 16), QDate(2026, 12, 16) },
        { QDate(2027, 12, 16), QDate(2027, 3, 31) },
        { QDate(2026, 1, 10), QDate(2026, 4, 1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Today.toString(Qt::ISODate).toStdString());
        // Has to come before Open(), since the proposal is made from the clock when the window
        // opens.
        Clock::SetFixed(QDateTime(c.Today, QTime(9, 0)));
        auto& f = Open();
        EXPECT_EQ(f.dtDueAsOn->Value(), c.Proposed);
    }
}

} // namespace
