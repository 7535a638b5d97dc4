/*
 * Drives the window that brings last year's opening balances into the open company, through its
 * own buttons, boxes and keys. A test opens the window, hands it a company with Choose, queues the
 * answers to the coming questions and presses Start; then it compares the recorded messages, the
 * focus and the open company's rows. Answers have to be queued before the click, because the
 * questions are asked while it is handled. Changes to last year's database are likewise made
 * before Start, which is what reads them.
 */
#include "yearend/frmCallOpeningBalFromLastYear.h"

#include "YearEndWindowTest.h"
#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

using W = frmCallOpeningBalFromLastYear;

// This text ties both ends of the lookup together: the window's button must record it in `opened`,
// and Choose delivers its choice under it.
const QString Kind = QStringLiteral("CallOpeningBalFromLastYearCompanyName");

// The open company "TEST" (2026-27); last year's "PREV" of the same name, with an account the
// open company lacks; "OTHER" of another name a year earlier.
class CallOpeningBalWindowTest : public YearEndWindowTest {
protected:
    void SetUp() override
    {
        YearEndWindowTest::SetUp();
        // PREV begins on 01/04/2025, one year before the open company's 01/04/2026, and has its
        // name, so it is the choice that fits. OTHER has the same dates, so a refusal of it can
        // come from the name alone.
        AddListedCompany(QStringLiteral("PREV"), QStringLiteral("TEST COMPANY"), QDate(2025, 4, 1));
        AddListedCompany(QStringLiteral("OTHER"), QStringLiteral("OTHER COMPANY"), QDate(2025, 4, 1));
        const Database prev = Database::Open(Paths::CompanyDatabase(QStringLiteral("PREV")));
        // OpBal is held in ten-thousandths: 5000000 stands for 500, the figure the keyboard run
        // reads back after dividing by 10000.
        prev.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, "
                                    "'RAMESH', 'CASH', 5000000)"));
        LedgerRows::AddPlaceholder(prev, 101);
    }
    W* Open() { return YearEndWindowTest::Open<W>("frmCallOpeningBalFromLastYear"); }
    // What the lookup hands back for a row of the company list.
    static void Choose(const char* name, const char* folder, const char* from, const char* to)
    {
        // Name and folder go in twice, as the choice's own fields and as columns under the list's
        // headings; the two dates exist as columns alone.
        Lookup::Choice c;
        c.Name = QString::fromLatin1(name);
        c.Code = QString::fromLatin1(folder);
        c.Columns.insert(QStringLiteral("CompanyName"), c.Name);
        c.Columns.insert(QStringLiteral("FolderName"), c.Code);
        c.Columns.insert(QStringLiteral("From Date"), QString::fromLatin1(from));
        c.Columns.insert(QStringLiteral("To Date"), QString::fromLatin1(to));
        // A fatal failure here ends this helper but not the test that called it, so later failures
        // in the same test may merely follow from this one.
        ASSERT_TRUE(Lookup::Deliver(Kind, c));
    }
    // The four boxes come in the order of Choose's arguments, so one comparison shows whether a
    // choice was kept whole or emptied whole.
    static QStringList Previous(const W* f)
    {
        return { f->txtPreviousCompanyName->text(), f->txtPreviousFolderName->text(),
            f->txtPreviousFromDate->text(), f->txtPreviousToDate->text() };
    }
    // RAMESH starts out in PREV and not in the open company. A count of 0 therefore shows that no
    // accounts were brought, and 1 that he came over once and was not doubled.
    int64_t Ramesh() const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Name = 'RAMESH'"))
            .ToInt();
    }
};

// Checks the state a user meets first: the open company filled in, five boxes unticked, and the
// focus on the button that picks last year's company, so that Return alone starts the lookup.
TEST_F(CallOpeningBalWindowTest, TheOpenCompanyIsShownAndNothingIsTicked)
{
    W* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Call Opening Balances"));
    EXPECT_EQ((QStringList { f->txtCurrentCompanyName->text(), f->txtCurrentFolderName->text(),
                  f->txtCurrentFromDate->text(), f->txtCurrentToDate->text() }),
        (QStringList { "TEST COMPANY", "TEST", "01/04/2026", "31/03/2027" }));
    // The box's object name is added to the failure text, as the loop would otherwise not tell
    // which of the five was ticked.
    for (const QCheckBox* c : { f->chkAccOpBal, f->chkItemOpBal, f->chkOutstaingSalBills,
             f->chkOutstaingPurBills, f->chkOutstaingGenPurBills })
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_TRUE(f->txtPreviousFolderName->isReadOnly());
    EXPECT_TRUE(f->cmdGetPreviousCompanyDetails->hasFocus());
    QTest::keyClick(f->cmdGetPreviousCompanyDetails, Qt::Key_Return);
    // Lets queued events run before the record of opened lookups is read.
    QApplication::processEvents();
    EXPECT_EQ(opened, QStringList { Kind });
}

// One window takes three choices in turn, the fitting one last. The open company itself has the
// right name but both dates wrong, so two sentences arrive in one message; OTHER has the right
// dates and the wrong name; PREV passes.
TEST_F(CallOpeningBalWindowTest, OnlyLastYearOfTheSameCompanyStaysSelected)
{
    W* f = Open();
    ASSERT_NE(f, nullptr);
    const struct {
        const char* Name;
        const char* Folder;
        const char* From;
        const char* To;
        const char* Message; // "" kept
    } cases[] = {
        { "TEST COMPANY", "TEST", "01/04/2026", "31/03/2027",
            "Selected FROM Date Appears the be WRONG...\r\n\nSelected TO Date Appears the be "
            "WRONG...\r\n\n" },
        { "OTHER COMPANY", "OTHER", "01/04/2025", "31/03/2026",
            "Selected Company's Name is Different...\r\n\n" },
        { "TEST COMPANY", "PREV", "01/04/2025", "31/03/2026", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        // Emptied on each pass, so that Texts holds the answer to this choice and nothing from the
        // one before.
        dialogs->Clear();
        Choose(c.Name, c.Folder, c.From, c.To);
        if (*c.Message) {
            ASSERT_EQ(dialogs->Texts(), QStringList { QString::fromLatin1(c.Message) });
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Call Opening Balance"));
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
            // A refusal empties all four boxes, even those whose values were right, so no
            // half-filled company is left for Start to use.
            EXPECT_EQ(Previous(f), QStringList({ "", "", "", "" }));
        } else {
            EXPECT_EQ(dialogs->Texts(), QStringList());
            EXPECT_EQ(Previous(f), (QStringList { c.Name, c.Folder, c.From, c.To }));
            // After a kept choice the focus is on the first tick box, which is where the keyboard
            // run below begins.
            EXPECT_TRUE(f->chkAccOpBal->hasFocus());
        }
    }

    // Emptied by a refused choice, Start finds no folder.
    Choose("TEST COMPANY", "TEST", "01/04/2026", "31/03/2027");
    // Drops the refusal's own message, leaving the one that Start gives for the empty folder box.
    dialogs->Clear();
    Click(f->cmdStart);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Folder Name Not Entered...\r\n\n" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Call Opening Balances"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(f->cmdStart->text(), QStringLiteral("&Start"));
}

// Start is stopped in two places before it writes: by the access right, ahead of any question, and
// by a No to the overwrite question.
TEST_F(CallOpeningBalWindowTest, NothingRunsWithReadAccessOrANo)
{
    W* f = Open();
    ASSERT_NE(f, nullptr);
    Choose("TEST COMPANY", "PREV", "01/04/2025", "31/03/2026");
    // The right is changed while the window is already open, so Start has to look at it when
    // clicked and not rely on what it was at loading.
    State().Company.AccessRight = CompanyRights::Level::Read;
    dialogs->Clear();
    Click(f->cmdStart);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Not Allowed With Read Only Access..." });

    State().Company.AccessRight = CompanyRights::Level::Write;
    dialogs->Clear();
    // Answers are used in the order they are queued: the first goes to the backup question, the
    // second to the overwrite question. Turning down the backup does not stop the run; the second
    // No does.
    dialogs->Answer(MsgResult::No); // no backup
    dialogs->Answer(MsgResult::No);
    Click(f->cmdStart);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { "Take A Backup Of The Company First...?",
            "This Will OverWrite The Current Opening Balances. Want To Continue..." }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Call Opening Balances"));
    // The second button is the default, so a stray Return does not pick the first one and
    // overwrite balances.
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(Ramesh(), 0);
    EXPECT_EQ(f->cmdStart->text(), QStringLiteral("&Start"));
}

// Takes the whole path without a mouse: Space ticks a box, Return moves to the next one and, on
// the Start button, begins the run.
TEST_F(CallOpeningBalWindowTest, ARunFromTheKeyboardCallsTheTickedOpenings)
{
    W* f = Open();
    ASSERT_NE(f, nullptr);
    Choose("TEST COMPANY", "PREV", "01/04/2025", "31/03/2026");
    ASSERT_TRUE(f->chkAccOpBal->hasFocus());
    QTest::keyClick(f->chkAccOpBal, Qt::Key_Space);
    // The focus is checked before each Return, so a break in the order is reported at the box
    // where it happens. The list must follow the window's own order.
    for (QCheckBox* c : { f->chkAccOpBal, f->chkItemOpBal, f->chkOutstaingSalBills, f->chkOutstaingPurBills,
             f->chkOutstaingGenPurBills }) {
        EXPECT_TRUE(c->hasFocus()) << c->objectName().toStdString();
        QTest::keyClick(Focused(), Qt::Key_Return);
    }
    EXPECT_TRUE(f->cmdStart->hasFocus());
    // Return on the ticked box has to move on without changing the tick; otherwise the run would
    // start with nothing chosen.
    EXPECT_TRUE(f->chkAccOpBal->isChecked());

    dialogs->Answer(MsgResult::No); // no backup
    dialogs->Answer(MsgResult::Yes);
    QTest::keyClick(f->cmdStart, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Call Opening Balance Successfully..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Successfully"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    // 5000000 / 10000 gives 500. The row is looked up by name, since the test does not fix which
    // code the account gets in the open company.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT OpBal / 10000 FROM tbl_AccountMaster WHERE Name = 'RAMESH'"))
                  .ToInt(),
        500);
    EXPECT_EQ(f->cmdStart->text(), QStringLiteral("&Start"));
}

// Sets up a clash that holds back part of the data: code W1 is WORKERS here and WAGES in PREV.
// WAGES cannot take its code, so RAJU, who belongs to it, stays behind too. The run still counts
// as a success and lists both afterwards.
TEST_F(CallOpeningBalWindowTest, WhatCouldNotBeBroughtIsListedAfterTheSuccess)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('W1', 'WORKERS', 1002)"));
    const Database prev = Database::Open(Paths::CompanyDatabase(QStringLiteral("PREV")));
    prev.Execute(
        QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name, Category) VALUES ('W1', 'WAGES', 1002)"));
    prev.Execute(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES (102, 'RAJU', 'W1')"));
    W* f = Open();
    ASSERT_NE(f, nullptr);
    Choose("TEST COMPANY", "PREV", "01/04/2025", "31/03/2026");
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmdStart);
    // The first two texts are the backup and overwrite questions; mid(2) leaves what was said
    // after the run.
    EXPECT_EQ(dialogs->Texts().mid(2),
        (QStringList { "Call Opening Balance Successfully...",
            "Not Brought From Last Year :\r\n\r\nGroup WAGES : its code W1 is already used here by "
            "WORKERS.\r\nAccount RAJU : its group WAGES cannot be had here." }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Call Opening Balances"));
    // RAMESH is in the group CASH, which the clash does not touch, so he comes over. This test
    // ticks no box, so the account is brought without its opening being asked for.
    EXPECT_EQ(Ramesh(), 1);
}

// PREV is made unusable in two ways at once, and a single message has to name both reasons. The
// check comes after the two questions, so the message is the third text.
TEST_F(CallOpeningBalWindowTest, ACompanyThatCannotBeUsedIsToldAndNothingIsWritten)
{
    // Without tbl_Month and with user_version at 0, the database counts as one that still needs
    // the structure update.
    Database::Open(Paths::CompanyDatabase(QStringLiteral("PREV")))
        .ExecScript(QStringLiteral("DROP TABLE tbl_Month; PRAGMA user_version = 0;"));
    // A file in the company's "inuse" folder marks it as open in another program, and the file's
    // name is what the message shows in brackets. The file stays empty; its being there is enough.
    const QString markers = Paths::CompanyFolder(QStringLiteral("PREV")) + QStringLiteral("/inuse");
    QDir().mkpath(markers);
    QFile marker(markers + QStringLiteral("/elsewhere-77"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    W* f = Open();
    ASSERT_NE(f, nullptr);
    Choose("TEST COMPANY", "PREV", "01/04/2025", "31/03/2026");
    dialogs->Clear();
    dialogs->Answer(MsgResult::No);
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmdStart);
    EXPECT_EQ(dialogs->Texts().mid(2),
        QStringList { "TEST COMPANY (PREV) : It needs the structure update first. The company is open in "
                      "another program (elsewhere-77)." });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(Ramesh(), 0);
    EXPECT_EQ(f->cmdStart->text(), QStringLiteral("&Start"));
}

} // namespace
