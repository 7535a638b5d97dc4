/*
 * Opens the lot register report and the issue and receive register, two windows over one shared
 * form, and checks what their Reports button does. A click reads the choices, claims a flag in the
 * database, fills one temporary table, frees the flag and previews the file that the sorting
 * selects. Both windows share that table and flag, so a second connection plays another
 * workstation holding the claim. Snapshots of the table show whether a refused or failed build
 * left it alone. Answers to questions are queued before the click that asks.
 */
#include "lotregister/frmDygIIFmt1LotRegisterReport.h"
#include "TabWalk.h"
#include "TestFolders.h"
#include "lotregister/frmLotIssueReceiveRegister.h"

#include "LotTestData.h"
#include "LotWindowTest.h"
#include "MainWindowArea.h"
#include "ReportCases.h"
#include "common/FormHelpers.h"
#include "common/TempTableClaim.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Form = LotRegisterReportForm;
// The flag guarding the report table. Its column in tbl_TempTablesInUse reads YES while a build
// holds it and NO once it is free.
const QString Flag = QStringLiteral("TempDygIIFmt1LotRegister");

// Adds to the lot window fixture the data for both registers and ways to look at the flag and the
// report table from outside the windows.
class LotRegisterReportTest : public LotWindowTest {
protected:
    LotRegisterReportTest()
        : LotWindowTest(QSize(1100, 750))
    {
    }
    void SetUp() override
    {
        LotWindowTest::SetUp();
        // Appears in the reports as the Title formula, so the expected texts below depend on it.
        State().CompanyName = QStringLiteral("SHAH TEXTILES");
        // The lots of the lot register's report cases; issues to processors beside them.
        Db().ExecScript(
            ReportCases::Rows(TestDataFolder() + QStringLiteral("/reports/118/all-parties-both.sql")));
        // Issues lot L101, palti 1, and no other lot. The date, 8 April 2026, lies within the
        // windows' default dates, so the issue and receive register finds this row without any
        // date being set.
        Db().ExecScript(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES "
                                       "(201, 'KRISHNA PROCESSORS', 'SD', 0);"
                                       "INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, "
                                       "PartyCode) VALUES (1, 'ISS-1', '2026-04-08', 201);"
                                       "INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Takas, "
                                       "Mtrs, DesignNo, LotPaltiNo) VALUES "
                                       " (1, 1, 1, 'L101', 30, 30, 'D-11', 1);"));
    }
    // The form is found by its registered name and shown as a child window. The cast is unchecked,
    // so the name and W have to belong together.
    template <typename W> W& Open(const char* name)
    {
        auto* f = static_cast<W*>(Forms::GetByName(QString::fromLatin1(name)));
        ShowChild(f);
        return *f;
    }
    frmDygIIFmt1LotRegisterReport& Register()
    {
        return Open<frmDygIIFmt1LotRegisterReport>("frmDygIIFmt1LotRegisterReport");
    }
    frmLotIssueReceiveRegister& IssueReceive()
    {
        return Open<frmLotIssueReceiveRegister>("frmLotIssueReceiveRegister");
    }

    // The entries in the order shown, so comparisons with it check the sorting of a list as well
    // as its content.
    static QStringList List(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Reads the flag from the database rather than from a window, so a claim made through another
    // connection is seen too.
    QString FlagValue() const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT TempDygIIFmt1LotRegister FROM tbl_TempTablesInUse"))
            .ToText();
    }
    // The report table's rows, to compare before and after a build that did not happen.
    QStringList Table() const
    {
        // Ordered by row number, so two snapshots of an unchanged table compare as equal.
        return LotTestData::QueryRows(
            Db(), QStringLiteral("SELECT * FROM tbl_TempDygIIFmt1LotRegister ORDER BY TempTblRowNo"));
    }
    // Another workstation of the same company.
    Database SecondWorkstation() const
    {
        // Opens the same company file again. The claims and locks of this connection are separate
        // from those of Db(), as they would be on another machine.
        return CompanyFiles::OpenCompanyDatabase(
            Paths::CompanyFolder(QString::fromLatin1(Folder)) + QStringLiteral("/DATA.Zorb"));
    }
};

// Both windows are open at once here, so captions and defaults are compared side by side, as well
// as what one has and the other lacks.
TEST_F(LotRegisterReportTest, BothWindowsOpenWithTheirDefaults)
{
    frmDygIIFmt1LotRegisterReport& r = Register();
    frmLotIssueReceiveRegister& i = IssueReceive();
    // Compared as the shared form type: asking for the second window must make a window of its own
    // and not hand back the first.
    EXPECT_NE(static_cast<Form*>(&r), static_cast<Form*>(&i));
    EXPECT_TRUE(FrameOf(&r)->isVisible());
    EXPECT_TRUE(FrameOf(&i)->isVisible());
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Lot Register Report"));
    EXPECT_EQ(i.windowTitle(), QStringLiteral("Lot Issue Receive Register"));
    for (Form* f : { static_cast<Form*>(&r), static_cast<Form*>(&i) }) {
        SCOPED_TRACE(f->windowTitle().toStdString());
        EXPECT_EQ(f->FrameDates->title(), QStringLiteral("Lot Inward Date"));
        EXPECT_EQ(f->FrameSorting->title(), QStringLiteral("Sorting On"));
        EXPECT_EQ(f->FrameChoice->title(), QStringLiteral("All / Particular"));
        EXPECT_EQ(f->FrameOutStanding->title(), QStringLiteral("OutStanding Lots"));
        EXPECT_EQ(f->dtFrom->Value(), QDate(2026, 4, 1));
        EXPECT_EQ(f->dtTo->Value(), QDate(2026, 6, 15));
        EXPECT_TRUE(f->optAllParticularParty->isChecked());
        EXPECT_TRUE(f->optPartyWise->isChecked());
        EXPECT_TRUE(f->optPending->isChecked());
        // The palti goes with a lot or a design number; the choice at opening is the party, so the
        // box is off.
        EXPECT_FALSE(f->dbcPaltiNo->isEnabled());
        EXPECT_TRUE(f->dbcPartyLot->currentText().isEmpty());
        // The & in a caption marks the letter that works with Alt, so its position is part of what
        // is checked.
        EXPECT_EQ(f->optPartyWise->text(), QStringLiteral("&Party Wise "));
        EXPECT_EQ(f->optAllDesignNo->text(), QStringLiteral("De&sign No."));
        EXPECT_EQ(f->optOutStandingBoth->text(), QStringLiteral("&Both"));
        EXPECT_EQ(f->lblPartyLot->text(), QStringLiteral("Select LotNo :"));
        EXPECT_EQ(f->cmdReport->text(), QStringLiteral("&Reports"));
        EXPECT_EQ(f->cmdExit->text(), QStringLiteral("E&xit"));
    }
    // Each register lists the parties of its own query.
    EXPECT_EQ(List(r.dbcPartyLot), QStringList({ "D'SOUZA TEXTILES", "MEHTA MILLS", "SHAH FABRICS" }));
    // The one party that lot L101 was issued to. The parties of the in register do not appear
    // here.
    EXPECT_EQ(List(i.dbcPartyLot), QStringList({ "KRISHNA PROCESSORS" }));
    // The lot register's Editing Entry button is there and does nothing; the other has none.
    ASSERT_NE(r.cmdOnline, nullptr);
    EXPECT_EQ(r.cmdOnline->text(), QStringLiteral("&Editing Entry"));
    EXPECT_EQ(r.FrameOnline->title(), QStringLiteral("Online Editing"));
    EXPECT_FALSE(r.cmdOnline->isEnabled());
    // The shared form leaves the pointer null in this window, so code working on both has to test
    // cmdOnline before using it.
    EXPECT_EQ(i.cmdOnline, nullptr);
    EXPECT_EQ(i.findChild<QPushButton*>(QStringLiteral("cmdOnline")), nullptr);
    // The message of the date error ends with these same characters.
    EXPECT_EQ(State().MessageSeparator, QStringLiteral("\r\n\r"));

    i.cmdExit->click();
    // Lets the closing finish before the question whether the form is still loaded. Exit takes
    // away its own window and not the other.
    QApplication::processEvents();
    EXPECT_FALSE(Forms::IsLoaded<frmLotIssueReceiveRegister>());
    EXPECT_TRUE(Forms::IsLoaded<frmDygIIFmt1LotRegisterReport>());
}

// Each choice option swaps the list of the choice box, and decides whether the palti box is
// enabled and keeps its text.
TEST_F(LotRegisterReportTest, TheChoiceAndPaltiListsFollowTheOption)
{
    frmDygIIFmt1LotRegisterReport& f = Register();
    // Palti tells both whether the palti box is enabled after the click and whether a text in it
    // survives.
    struct Case {
        QRadioButton* Option;
        QStringList List;
        bool Palti;
    };
    // The party option is checked at opening and stands last, so every click in the loop really
    // changes the option.
    const std::vector<Case> cases {
        { f.optAllParticularLot, { "L101", "L102", "L103", "L201", "L202", "L301" }, true },
        { f.optAllParticularPartyGroup, { "DEBTORS OUTSTATION", "SUNDRY DEBTORS" }, false },
        { f.optAllDesignNo, { "D-11", "D-12", "D-13", "D-14" }, true },
        { f.optAllParticularParty, { "D'SOUZA TEXTILES", "MEHTA MILLS", "SHAH FABRICS" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Option->objectName().toStdString());
        // Texts left over from an earlier choice, to show what the click clears: the choice box is
        // emptied for all four options, the palti for two.
        f.dbcPartyLot->setEditText(QStringLiteral("SOMETHING"));
        f.dbcPaltiNo->setEditText(QStringLiteral("3"));
        c.Option->click();
        EXPECT_EQ(List(f.dbcPartyLot), c.List);
        EXPECT_TRUE(f.dbcPartyLot->currentText().isEmpty());
        EXPECT_EQ(f.dbcPaltiNo->isEnabled(), c.Palti);
        // Party and group empty the palti; lot and design number keep it.
        EXPECT_EQ(f.dbcPaltiNo->currentText(), c.Palti ? QStringLiteral("3") : QString());
    }

    // The paltis of the chosen lot, each time the palti box is clicked.
    f.optAllParticularLot->click();
    // Neither picking the option nor typing a lot fills the palti list. It is filled by the click
    // on the palti box, from the lot typed by then.
    EXPECT_TRUE(List(f.dbcPaltiNo).isEmpty());
    f.dbcPartyLot->setEditText(QStringLiteral("L301"));
    QTest::mouseClick(f.dbcPaltiNo, Qt::LeftButton);
    EXPECT_EQ(List(f.dbcPaltiNo), QStringList({ "1", "2" }));
    // A design number's palti list is left as it is.
    f.optAllDesignNo->click();
    f.dbcPartyLot->setEditText(QStringLiteral("D-11"));
    QTest::mouseClick(f.dbcPaltiNo, Qt::LeftButton);
    // Still the two paltis of L301: clicking the box under a design number runs no new query for
    // D-11.
    EXPECT_EQ(List(f.dbcPaltiNo), QStringList({ "1", "2" }));
}

// The choice box is checked when the focus leaves it, so each step moves the focus away and then
// looks at where it ended up.
TEST_F(LotRegisterReportTest, LeavingTheChoiceBoxWithATextOutsideItsList)
{
    frmDygIIFmt1LotRegisterReport& f = Register();
    // A Qt widget has the keyboard focus only inside the active window; without this the focus
    // checks would have nothing to go by.
    QApplication::setActiveWindow(MainWindow());
    f.dbcPartyLot->setFocus();
    ASSERT_TRUE(f.dbcPartyLot->hasFocus());
    f.dbcPartyLot->setEditText(QStringLiteral("NOBODY"));
    f.dtTo->Editor()->setFocus();
    // Runs the events still waiting after the focus change, so that the message and the return of
    // the focus are both done before they are checked.
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Entry...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(f.dbcPartyLot->hasFocus());

    // A name of the list in other letters takes the list's spelling; an empty box is every party.
    dialogs->Clear();
    f.dbcPartyLot->setEditText(QStringLiteral("mehta mills"));
    f.dtTo->Editor()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.dbcPartyLot->currentText(), QStringLiteral("MEHTA MILLS"));
    f.dbcPartyLot->setFocus();
    f.dbcPartyLot->setEditText(QString());
    f.dtFrom->Editor()->setFocus();
    QApplication::processEvents();
    // Covers both steps since the clear: neither the name in small letters nor the empty box
    // raised a message.
    EXPECT_TRUE(dialogs->Texts().isEmpty());

    // Enter moves on to the palti only when it takes one.
    f.dbcPartyLot->setFocus();
    QTest::keyClick(f.dbcPartyLot, Qt::Key_Return);
    // Under the party choice the palti box is off, so Enter passes it and goes to the Reports
    // button.
    EXPECT_TRUE(f.cmdReport->hasFocus());
    f.optAllParticularLot->click();
    f.dbcPartyLot->setFocus();
    f.dbcPartyLot->setEditText(QStringLiteral("L301"));
    QTest::keyClick(f.dbcPartyLot, Qt::Key_Return);
    EXPECT_TRUE(f.dbcPaltiNo->hasFocus());
    // Here Enter has filled the palti list on its way; no click on the box was needed.
    EXPECT_EQ(List(f.dbcPaltiNo), QStringList({ "1", "2" }));
}

// Walks the sortings of both windows. The sorting picks the report file, and for Party Wise the
// answer picks between a detail and a summary file.
TEST_F(LotRegisterReportTest, ReportsBuildsTheTableAndPreviewsTheSortingsFile)
{
    struct Case {
        const char* Window;
        // A pointer to a member of the shared form, so one case table can name the button before
        // the window exists and serve both windows.
        QRadioButton* Form::*Sorting;
        MsgResult Answer; // to the Party Wise question
        const char* File;
    };
    // Answer counts for the Party Wise rows alone; the other sortings ask nothing, and the Yes in
    // their rows is not queued.
    const std::vector<Case> cases {
        { "frmDygIIFmt1LotRegisterReport", &Form::optPartyWise, MsgResult::Yes, "118.rpt" },
        { "frmDygIIFmt1LotRegisterReport", &Form::optPartyWise, MsgResult::No, "119.rpt" },
        { "frmDygIIFmt1LotRegisterReport", &Form::optLotWise, MsgResult::Yes, "120.rpt" },
        { "frmDygIIFmt1LotRegisterReport", &Form::optItemWise, MsgResult::Yes, "121.rpt" },
        { "frmDygIIFmt1LotRegisterReport", &Form::optDateWise, MsgResult::Yes, "123.rpt" },
        { "frmLotIssueReceiveRegister", &Form::optPartyWise, MsgResult::Yes, "186.rpt" },
        { "frmLotIssueReceiveRegister", &Form::optPartyWise, MsgResult::No, "187.rpt" },
        { "frmLotIssueReceiveRegister", &Form::optLotWise, MsgResult::Yes, "188.rpt" },
        { "frmLotIssueReceiveRegister", &Form::optItemWise, MsgResult::Yes, "189.rpt" },
        { "frmLotIssueReceiveRegister", &Form::optDateWise, MsgResult::Yes, "190.rpt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        auto& f = *static_cast<Form*>(Forms::GetByName(QString::fromLatin1(c.Window)));
        ShowChild(&f);
        (f.*c.Sorting)->click();
        // The later To date shows in the SubHeader, and so proves that the dates are read from the
        // boxes and not from the defaults.
        f.dtTo->SetValue(QDate(2026, 12, 31));
        dialogs->Clear();
        const bool partyWise = c.Sorting == &Form::optPartyWise;
        // Queued only where the question comes, as an answer nobody asked for would be left
        // waiting for a later case.
        if (partyWise)
            dialogs->Answer(c.Answer);
        f.cmdReport->click();
        if (partyWise) {
            ASSERT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Detail = Yes / Summary = No ?") });
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Detail / Summary"));
            EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::YesNo);
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Question);
            EXPECT_EQ(dialogs->LastMessage().DefaultButton, 1);
        } else {
            EXPECT_TRUE(dialogs->Texts().isEmpty());
        }
        const ReportControl& rc = f.Runner.Control;
        EXPECT_TRUE(rc.ReportFileName.endsWith(QStringLiteral("RPTFILES/") + QString::fromLatin1(c.File)));
        EXPECT_EQ(rc.Formula(0), QStringLiteral("Title='SHAH TEXTILES'"));
        // With no party chosen, nothing stands before the bracket. The dates are written day
        // first, and the pending choice is the one set at opening.
        EXPECT_EQ(
            rc.Formula(1), QStringLiteral("SubHeader=' (From 01/04/2026 to 31/12/2026)  (Pending Lots)'"));
        // A formula compared with itself holds for each row, so it filters nothing: the rows were
        // already chosen when the table was built.
        EXPECT_EQ(rc.SelectionFormula, QStringLiteral("{@SubHeader}={@SubHeader}"));
        EXPECT_EQ(rc.WindowTitle,
            f.windowTitle() + QStringLiteral(" ( ") + rc.ReportFileName + QStringLiteral(" )"));
        const QString text = PreviewText();
        EXPECT_TRUE(text.contains(QStringLiteral("L101"))) << text.toStdString();
        // L102 came in but was never issued, so it belongs in the previews of the lot register and
        // in none of the issue and receive register.
        EXPECT_EQ(text.contains(QStringLiteral("L102")), f.Kind().Query == LotRegisterFill::RegisterQuery);
        // The flag is free while the preview is still open, so a report left on the screen does
        // not keep other workstations waiting.
        EXPECT_EQ(FlagValue(), QStringLiteral("NO"));
        // Closed in every round, so that the next PreviewText reads the preview of its own case.
        ClosePreviews();
    }
}

// The report's preview (Enter on "&Reports", the lot-wise sorting) gives the focus back to the
// button when Esc closes it, with another child window behind the report window.
TEST_F(LotRegisterReportTest, ClosingThePreviewGivesTheFocusBackToTheReportWindow)
{
    // Another child window that could be activated when the preview goes away; the area owns and
    // deletes it.
    Area()->addSubWindow(new QListWidget)->show();
    frmDygIIFmt1LotRegisterReport& f = Register();
    f.optLotWise->click();
    f.cmdReport->setFocus();
    // The button is worked by the keyboard, so it has the focus when the preview opens and is the
    // place to come back to.
    QTest::keyClick(f.cmdReport, Qt::Key_Return);
    ASSERT_TRUE(EscapeThePreview());
    EXPECT_EQ(QApplication::focusWidget(), f.cmdReport);
}

// The SubHeader is the chosen text, the dates in brackets and an ending for the outstanding
// choice. One lot is kept while that choice runs through its three values.
TEST_F(LotRegisterReportTest, TheSubHeaderEndsWithTheRoundsShown)
{
    frmLotIssueReceiveRegister& f = IssueReceive();
    // The lot-wise sorting asks no detail or summary question, so no answer has to be queued here.
    f.optLotWise->click();
    f.optAllParticularLot->click();
    f.dbcPartyLot->setEditText(QStringLiteral("L101"));
    const std::vector<std::pair<QRadioButton*, QString>> ends { { f.optPending,
                                                                    QStringLiteral("  (Pending Lots)'") },
        { f.optCleared, QStringLiteral("  (Cleared Lots)'") },
        { f.optOutStandingBoth, QStringLiteral("  (Both Pending and Cleared Lots)'") } };
    for (const auto& [option, end] : ends) {
        option->click();
        f.cmdReport->click();
        // The lot stands in front of the dates, which are the defaults, 1 April to 15 June 2026.
        EXPECT_EQ(f.Runner.Control.Formula(1),
            QStringLiteral("SubHeader='L101 (From 01/04/2026 to 15/06/2026)") + end);
        ClosePreviews();
    }
    // A lot of the lot register in that was never issued gives a report without rows.
    f.dbcPartyLot->setEditText(QStringLiteral("L103"));
    f.cmdReport->click();
    // No rows is not an error: the table is emptied of L101's rows and a preview opens, only
    // without detail lines.
    EXPECT_TRUE(Table().isEmpty());
    EXPECT_FALSE(PreviewText().contains(QStringLiteral("detail:")));
}

// A claim held elsewhere must stop the build before it touches the table, and must still be held
// afterwards.
TEST_F(LotRegisterReportTest, AnotherWorkstationBuildingIsToldAndTheFlagLeft)
{
    frmDygIIFmt1LotRegisterReport& f = Register();
    f.optLotWise->click();
    f.cmdReport->click();
    ClosePreviews();
    const QStringList before = Table();
    // The first report leaves rows behind. Were the table empty, comparing it later would prove
    // little.
    ASSERT_FALSE(before.isEmpty());

    // The issue and receive register is building on another workstation.
    const Database other = SecondWorkstation();
    // Claims the same flag through the other connection, and holds it until Release() below.
    TempTableClaim building(other, Flag);
    ASSERT_TRUE(building.Claim());
    dialogs->Clear();
    // Retry does not start a loop: one message comes and the click ends there. The user has to
    // press Reports again.
    dialogs->Answer(MsgResult::Retry);
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Report In Use. Please Retry...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::RetryCancel);
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
    // Still YES, since the refused window must not free a claim that belongs to another.
    EXPECT_EQ(FlagValue(), QStringLiteral("YES"));
    // Reads the other way round from its name: false means the table is taken, true that the
    // report may go ahead.
    EXPECT_FALSE(f.VerifyTempTableInUse());
    EXPECT_EQ(Table(), before);

    // Its build done, this one runs.
    building.Release();
    EXPECT_TRUE(f.VerifyTempTableInUse());
    f.cmdReport->click();
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 1);
}

// Two ways for a click to end without a report: dates refused before a build, and a database error
// in the middle of one. Both must leave the flag at NO and the nine rows as they were.
TEST_F(LotRegisterReportTest, ADateErrorOrAFailedBuildReleasesTheFlagAndKeepsTheTable)
{
    frmDygIIFmt1LotRegisterReport& f = Register();
    f.optLotWise->click();
    f.optOutStandingBoth->click();
    f.cmdReport->click();
    ClosePreviews();
    const QStringList before = Table();
    ASSERT_EQ(before.size(), 9);

    // To before From: told under "Reports", nothing built.
    dialogs->Clear();
    // One day before the default From date of 1 April 2026.
    f.dtTo->SetValue(QDate(2026, 3, 31));
    // A different choice from the one that made the nine rows, so a build run by mistake could
    // show as a change in the table.
    f.optPending->click();
    f.cmdReport->click();
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_FALSE(f.ValidateReport());
    EXPECT_EQ(FlagValue(), QStringLiteral("NO"));
    EXPECT_EQ(Table(), before);
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());

    // A build that fails on its second row: its description, the table as it was, the flag free.
    f.dtTo->SetValue(QDate(2026, 12, 31));
    // A TEMP trigger exists for this connection alone and stops the build at row 2. In SQLite,
    // ABORT undoes only the failing statement, so whatever earlier statements of the build changed
    // must be rolled back with its transaction.
    Db().ExecScript(
        QStringLiteral("CREATE TEMP TRIGGER fail_build AFTER INSERT ON tbl_TempDygIIFmt1LotRegister "
                       "WHEN NEW.TempTblRowNo = 2 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"));
    dialogs->Clear();
    f.cmdReport->click();
    // One message, which starts with a fixed sentence; the database's own description follows, so
    // only the start is compared.
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Report Was Not Made: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(FlagValue(), QStringLiteral("NO"));
    EXPECT_EQ(Table(), before);
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

// The other workstation holds the flag throughout the loop. If the claim came first, the message
// would be "Report In Use"; getting "Invalid Entry..." shows that the choices are read before it.
TEST_F(LotRegisterReportTest, ChoicesAreReadBeforeAnythingIsClaimed)
{
    frmDygIIFmt1LotRegisterReport& f = Register();
    f.optLotWise->click();
    const Database other = SecondWorkstation();
    TempTableClaim building(other, Flag);
    ASSERT_TRUE(building.Claim());

    struct Case {
        QRadioButton* Option;
        const char* Text;
        const char* Palti;
        QWidget* Focus;
    };
    // A palti that is no number, a palti that is not whole, and a party outside the list. Focus is
    // the box at fault, which must have the focus after the message.
    for (const Case& c : { Case { f.optAllParticularLot, "L301", "x", f.dbcPaltiNo },
             Case { f.optAllDesignNo, "D-14", "1.5", f.dbcPaltiNo },
             Case { f.optAllParticularParty, "NOBODY", "", f.dbcPartyLot } }) {
        SCOPED_TRACE(c.Text);
        // The option has to be clicked before the texts are set, because the click empties the
        // choice box.
        c.Option->click();
        f.dbcPartyLot->setEditText(QString::fromLatin1(c.Text));
        f.dbcPaltiNo->setEditText(QString::fromLatin1(c.Palti));
        dialogs->Clear();
        f.cmdReport->click();
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Entry...") });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
        EXPECT_TRUE(c.Focus->hasFocus());
    }

    // A whole palti of the chosen lot and a party named with a quote go through.
    building.Release();
    f.dtTo->SetValue(QDate(2026, 12, 31));
    f.optAllParticularLot->click();
    f.dbcPartyLot->setEditText(QStringLiteral("L301"));
    f.dbcPaltiNo->setEditText(QStringLiteral("2"));
    f.cmdReport->click();
    // L301 has paltis 1 and 2; naming palti 2 leaves one row.
    EXPECT_EQ(Table().size(), 1);
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("detail: L301 | 2 |")));
    ClosePreviews();
    f.optPartyWise->click();
    f.optAllParticularParty->click();
    f.optCleared->click();
    f.dbcPartyLot->setEditText(QStringLiteral("D'SOUZA TEXTILES"));
    // Party Wise asks again for detail or summary, and No takes the summary.
    dialogs->Answer(MsgResult::No);
    f.cmdReport->click();
    // The quote in the name is doubled because the SubHeader is itself a text in single quotes;
    // undoubled, it would end that text after the D. The preview shows it single again.
    EXPECT_EQ(f.Runner.Control.Formula(1),
        QStringLiteral("SubHeader='D''SOUZA TEXTILES (From 01/04/2026 to 31/12/2026)  (Cleared Lots)'"));
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("group header PartyName: D'SOUZA TEXTILES")));
    // Three rows and not four: each build replaces the rows of the one before it.
    EXPECT_EQ(Table().size(), 3);
    // The queued No was used up, so the question really was asked.
    EXPECT_EQ(dialogs->PendingAnswers(), 0u);
}

// Tab from the From date walks the dates, the sorting, the choice and the outstanding to Exit.
TEST_F(LotRegisterReportTest, TabWalksTheDatesAndChoicesToTheButtons)
{
    frmDygIIFmt1LotRegisterReport& r = Register();
    QApplication::processEvents();
    r.dtFrom->Editor()->setFocus();
    // A group of option buttons is one stop, named here by its frame. The palti box is missing
    // from the walk because the party choice disables it, and Editing Entry because it is disabled
    // too.
    EXPECT_EQ(TabWalk(QStringLiteral("cmdExit")),
        "dtFrom dtTo FrameSorting FrameChoice dbcPartyLot FrameOutStanding cmdReport cmdExit");
}

} // namespace
