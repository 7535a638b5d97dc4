/*
 * Drives the year end window through its own widgets, with message boxes recorded and answered by
 * a scripted dialogs object, and checks what the run leaves on disk and in the company list.
 * Answers are queued before the click or key that raises the boxes, and recorded boxes are cleared
 * between steps so that each check sees just its own. The refusal tests compare the list's row
 * count or look for the new folder to show that nothing was made. One test runs to the end and
 * finds the new company's database and list row.
 */
#include "yearend/frmYearEnd.h"

#include "InjectedFaults.h"
#include "YearEndWindowTest.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"
#include "yearend/YearEnd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {

class YearEndWindowRunTest : public YearEndWindowTest {
protected:
    frmYearEnd* Open() { return YearEndWindowTest::Open<frmYearEnd>("frmYearEnd"); }
    // Counts the rows of the shared company list. Tests take it before a refused run and compare
    // afterwards, so the result does not depend on how many companies the fixture starts with.
    static int64_t ListRows()
    {
        return State()
            .CompanyListConnection.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster"))
            .ToInt();
    }
};

TEST_F(YearEndWindowRunTest, TheFolderBoxTakesOnlyFolderCharacters)
{
    frmYearEnd* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Year End Processing"));
    EXPECT_EQ(f->lblCurrentCompanyFolderName->text(), QStringLiteral("TEST"));
    EXPECT_TRUE(f->txtNewCompanyFolderName->hasFocus());
    // Letters, the space and the digit go in; the hyphen and the underscore are each refused with
    // a box of their own, which is why the same text is expected twice below.
    QTest::keyClicks(f->txtNewCompanyFolderName, QStringLiteral("Ab 1-_"));
    EXPECT_EQ(f->txtNewCompanyFolderName->text(), QStringLiteral("Ab 1"));
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { "Cannot Enter This Character...", "Cannot Enter This Character..." }));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Year End"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);

    // Sixteen characters are refused on leaving, and the box keeps the focus.
    dialogs->Clear();
    // setText sends no key presses, so the name of 16 letters, A to P, gets in whole and is first
    // refused when Tab tries to leave the box.
    f->txtNewCompanyFolderName->setText(QStringLiteral("ABCDEFGHIJKLMNOP"));
    QTest::keyClick(f->txtNewCompanyFolderName, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(), QStringList { "Cannot Enter More Than 15 Characters..." });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_TRUE(f->txtNewCompanyFolderName->hasFocus());
}

TEST_F(YearEndWindowRunTest, NothingRunsWithoutANameWriteAccessOrAYes)
{
    frmYearEnd* f = Open();
    ASSERT_NE(f, nullptr);
    const int64_t rows = ListRows();
    Click(f->cmdYearEnd);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Folder Name Not Entered...\r\n\n" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Year - End"));

    f->txtNewCompanyFolderName->setText(QStringLiteral("NEXT"));
    // The right is read from shared state, so it has to be put back to Write below before the
    // questions can be reached.
    State().Company.AccessRight = CompanyRights::Level::Read;
    dialogs->Clear();
    Click(f->cmdYearEnd);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Not Allowed With Read Only Access..." });

    // No backup, then No to the question.
    State().Company.AccessRight = CompanyRights::Level::Write;
    dialogs->Clear();
    // Answers are used in the order the boxes come: the first No declines the backup, the second
    // declines the run itself.
    dialogs->Answer(MsgResult::No);
    dialogs->Answer(MsgResult::No);
    Click(f->cmdYearEnd);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList {
            "Take A Backup Of The Company First...?", "Are Your Sure That You Want To Run YEAR END..." }));
    // The second button is the default, so a Return pressed without reading does not choose the
    // first.
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(ListRows(), rows);
    EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("NEXT"))));
    EXPECT_TRUE(f->isVisible());
}

// Start pressed by its key with a folder name the year end refuses: after the box the keys are in
// the name, its text selected, so what is typed next mends it there.
TEST_F(YearEndWindowRunTest, AfterARefusedNameTheKeysAreInTheName)
{
    frmYearEnd* f = Open();
    ASSERT_NE(f, nullptr);
    // Only the folder is made, with no row in the company list, so the refusal has to come from
    // what is on disk.
    ASSERT_TRUE(QDir().mkpath(Paths::CompanyFolder(QStringLiteral("TAKEN"))));
    const struct {
        const char* Typed;
        const char* Told;
    } cases[] = {
        { "", "Folder Name Not Entered..." },
        { "TAKEN", "" }, // the folder is there already: the list's own words
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        f->txtNewCompanyFolderName->setText(QString::fromLatin1(c.Typed));
        // Focus starts on the button, so finding it in the name box afterwards proves that the
        // refusal moved it.
        f->cmdYearEnd->setFocus();
        dialogs->Clear();
        QTest::keyClick(f->cmdYearEnd, Qt::Key_Y, Qt::AltModifier);
        // Qt answers a button's access key with an animated click that fires a moment later, so
        // the box is not up as soon as keyClick returns.
        WaitForAccessKeyClicks();
        QApplication::processEvents();
        // This must stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(dialogs->Texts().size(), 1);
        // An empty Told means the wording is not compared; title, focus and selection still are.
        if (*c.Told) {
            EXPECT_EQ(dialogs->Texts().front(), QString::fromLatin1(c.Told) + QStringLiteral("\r\n\n"));
        }
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Year - End"));
        ASSERT_EQ(QApplication::focusWidget(), f->txtNewCompanyFolderName);
        EXPECT_EQ(f->txtNewCompanyFolderName->selectedText(), QString::fromLatin1(c.Typed));
        // Typing replaces the selection: TAKEN becomes NEXT, where an unselected name would have
        // ended up with both words in it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NEXT"));
        EXPECT_EQ(f->txtNewCompanyFolderName->text(), QStringLiteral("NEXT"));
    }
}

// Another workstation with the company open is named before the backup and the question: a
// document saved there after the run read the company would be in neither year's books.
TEST_F(YearEndWindowRunTest, AnotherWorkstationWithTheCompanyOpenIsNamedFirst)
{
    const QString other = QStringLiteral("otherhost-78-t0000abcd");
    // The held run and the marker file below share one name, and the value is kept in scope until
    // the test ends so that the run is still held when the button is clicked.
    const auto running = PresenceMarker::HoldRun(other);
    const QString markers = Paths::CompanyFolder(QStringLiteral("TEST")) + QStringLiteral("/inuse");
    ASSERT_TRUE(QDir().mkpath(markers));
    QFile marker(markers + u'/' + other);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    frmYearEnd* f = Open();
    ASSERT_NE(f, nullptr);
    f->txtNewCompanyFolderName->setText(QStringLiteral("NEXT"));
    const int64_t rows = ListRows();
    Click(f->cmdYearEnd);
    // No answers are queued here; exactly one box shows that neither the backup nor the year end
    // question was reached.
    ASSERT_EQ(dialogs->Texts().size(), 1) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs->LastMessage().Text, YearEnd::OpenElsewhere(QStringLiteral("TEST")));
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(other));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Year End"));
    EXPECT_EQ(ListRows(), rows);
    EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("NEXT"))));
}

TEST_F(YearEndWindowRunTest, ARunMakesTheCompanyAndClosesTheWindow)
{
    frmYearEnd* f = Open();
    ASSERT_NE(f, nullptr);
    f->txtNewCompanyFolderName->setFocus();
    QTest::keyClicks(f->txtNewCompanyFolderName, QStringLiteral("NEXT YEAR"));
    // Return in the name box only moves the focus to the button; the second Return, sent to the
    // button, starts the run.
    QTest::keyClick(f->txtNewCompanyFolderName, Qt::Key_Return);
    EXPECT_TRUE(f->cmdYearEnd->hasFocus());

    dialogs->Answer(MsgResult::No); // no backup
    dialogs->Answer(MsgResult::Yes);
    QTest::keyClick(f->cmdYearEnd, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Year End has been Sucessfully Completed and This Company with a New Financial Year Has "
            "Been Created..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Year End"));
    // The window has closed by now, so f must not be used from here on.
    EXPECT_FALSE(Forms::IsLoaded<frmYearEnd>());
    EXPECT_TRUE(QFileInfo::exists(Paths::CompanyDatabase(QStringLiteral("NEXT YEAR"))));
    EXPECT_EQ(State()
                  .CompanyListConnection
                  .Scalar(QStringLiteral(
                      "SELECT FolderExists FROM tbl_CompanyMaster WHERE FolderName = 'NEXT YEAR'"))
                  .ToText(),
        QStringLiteral("YES"));
}

// A program folder that may not be written: the year end says why it was not made, what to do
// and for which company, under its title; nothing is made and the list is as it was.
TEST_F(YearEndWindowRunTest, AProgramFolderThatCannotBeWrittenIsToldWithTheCompany)
{
    frmYearEnd* f = Open();
    ASSERT_NE(f, nullptr);
    const int64_t rows = ListRows();
    f->txtNewCompanyFolderName->setText(QStringLiteral("NEXT YEAR"));
    dialogs->Answer(MsgResult::No); // no backup
    dialogs->Answer(MsgResult::Yes);
    {
        // The inner braces limit the guard to the run itself; it is destroyed before the message
        // and the folders are checked.
        const ReadOnlyFolder readOnly(Paths::ProgramFolder());
        f->StartYearEnd();
    }
    const MessageRequest told = dialogs->LastMessage();
    EXPECT_TRUE(
        told.Text.startsWith(QStringLiteral("The Year End Was Not Made: The Folder Cannot Be Written...")))
        << told.Text.toStdString();
    EXPECT_TRUE(told.Text.contains(QStringLiteral("Company: ") + State().CompanyName))
        << told.Text.toStdString();
    EXPECT_TRUE(told.Text.contains(QStringLiteral("may not write in %1").arg(Paths::ProgramFolder())))
        << told.Text.toStdString();
    EXPECT_EQ(told.Title, QStringLiteral("Year End"));
    EXPECT_EQ(told.Icon, MsgIcon::Critical);
    EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("NEXT YEAR"))));
    EXPECT_EQ(ListRows(), rows);
    // Unlike after a completed run, the window stays loaded.
    EXPECT_TRUE(Forms::IsLoaded<frmYearEnd>());
}

} // namespace
