#include "app/CompanyList.h"
#include "app/CompanyClosing.h"
#include "app/CompanyOpening.h"
#include "app/CompanySettings.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/StartUp.h"
#include "app/frmAbout.h"
#include "app/frmCompanyMaster.h"
#include "app/frmLogo.h"
#include "app/frmcompanysetting.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/TempTableClaim.h"
#include "common/TypedChanges.h"
#include "db/CompanyFiles.h"
#include "db/CompanyIdentity.h"
#include "db/CompanyListRows.h"
#include "db/CompanyMaintenance.h"
#include "db/OneRowTables.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "db/SchemaVersion.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Formats.h"
#include "platform/Forms.h"
#include "platform/IniFile.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "report/ReportDocument.h"
#include "report/ReportExpression.h"
#include "yearend/YearEnd.h"

#include "BoxesAnsweredByKeys.h"
#include "SmallDisk.h"
#include "TestFixtures.h"
#include "Waits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

class CompanyListTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Lookup::Reset();
    }
    void TearDown() override
    {
        Lookup::Reset();
        ProgramFolderTest::TearDown();
    }
    frmCompanyMaster& Start()
    {
        EXPECT_TRUE(OpenCompanyList());
        mdimain& main = Forms::Get<mdimain>();
        main.resize(1100, 760);
        main.activateWindow();
        EXPECT_TRUE(Wait::Active(&main));
        return Forms::Get<frmCompanyMaster>();
    }
    // A new company made from the keyboard.
    void TypeNewCompany(frmCompanyMaster& f, const QString& name, const QString& folder)
    {
        if (f.cmd()[0]->isEnabled())
            QTest::keyClick(f.cmd()[0], Qt::Key_Space); // New
        f.txtCompanyName->clear();
        f.txtFolderName->clear();
        f.txtCompanyName->setFocus();
        QTest::keyClicks(f.txtCompanyName, name);
        QTest::keyClick(f.txtCompanyName, Qt::Key_Return);
        QTest::keyClicks(f.txtFolderName, folder);
        QTest::keyClick(f.txtFolderName, Qt::Key_Return);
        f.SaveRecord();
    }
    const Database& List() { return State().CompanyListConnection; }
    // The program ended and started again: the company list window and connection go; `between`
    // does to the files what happened meanwhile.
    bool Restart(const std::function<void()>& between)
    {
        if (Forms::IsLoaded<frmCompanyMaster>()) {
            Forms::Get<frmCompanyMaster>().PermitClose();
            Forms::Unload<frmCompanyMaster>();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        State().CompanyListConnection.Close();
        between();
        dialogs->Clear();
        return OpenCompanyList();
    }
    // The company row a folder keeps beside its database.
    static QJsonObject FolderRow(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    static void Overwrite(const QString& path, const QByteArray& bytes)
    {
        QFile::remove(path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(CompanyListTest, AnEmptyListOpensForANewCompany)
{
    frmCompanyMaster& f = Start();
    EXPECT_TRUE(f.Protocol().IsAddState());
    EXPECT_TRUE(f.txtCompanyName->hasFocus());
    EXPECT_TRUE(f.txtFolderName->isEnabled());
    EXPECT_FALSE(f.txtCompanyPassword->isEnabled());
    EXPECT_FALSE(f.cmdExit()->isEnabled());
    // Clock at 15 June 2026: this year's April.
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_EQ(f.cmdExit()->text(), QStringLiteral("&Enter"));
    EXPECT_FALSE(Forms::Get<mdimain>().Gating().Of(MenuNames::Transactions).Enabled);
    EXPECT_EQ(State().FirstCompanyType, QString());
}

TEST_F(CompanyListTest, AFirstStartInAMissingProgramFolderSaysNothing)
{
    State().CompanyListConnection.Close();
    ASSERT_TRUE(QDir(Paths::ProgramFolder()).removeRecursively());
    ASSERT_TRUE(OpenCompanyList());
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(Paths::ProgramFolder() + QStringLiteral("/odbc.ini")));
    EXPECT_TRUE(QFileInfo::exists(Paths::CompanyListDatabase()));
}

TEST_F(CompanyListTest, AnUnusableShortDateIsToldAtStartAndTheDefaultUsed)
{
    ASSERT_TRUE(IniFile::WriteIniValue(
        Settings::Section, QStringLiteral("SHORT_DATE"), QStringLiteral("zz"), Paths::ConfigFile()));
    Settings::Reload();
    frmCompanyMaster& f = Start();
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->Texts()[0].startsWith(QStringLiteral("The short date format \"zz\"")))
        << dialogs->Texts()[0].toStdString();
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Warning);
    EXPECT_EQ(Formats::FormatShortDate(QDate(2026, 4, 1)), QStringLiteral("01/04/2026"));
    EXPECT_EQ(f.dtFrom->Editor()->text(), QStringLiteral("01/04/2026"));
    // Told once a run: the company list shown again after a change of company says nothing.
    dialogs->Clear();
    ASSERT_TRUE(OpenCompanyList());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(CompanyListTest, TheYearIsProposedFromApril)
{
    EXPECT_EQ(CompanyList::ProposedFromDate(QDate(2026, 2, 10)), QDate(2025, 4, 1));
    EXPECT_EQ(CompanyList::ProposedFromDate(QDate(2026, 3, 31)), QDate(2025, 4, 1));
    EXPECT_EQ(CompanyList::ProposedFromDate(QDate(2026, 4, 1)), QDate(2026, 4, 1));
    EXPECT_EQ(CompanyList::ToDateFor(QDate(2027, 4, 1)), QDate(2028, 3, 31));
    Clock::SetFixed(QDateTime(QDate(2026, 2, 10), QTime(9, 0)));
    frmCompanyMaster& f = Start();
    EXPECT_EQ(f.dtFrom->Value(), QDate(2025, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2026, 3, 31));
    f.dtFrom->SetValue(QDate(2024, 1, 1)); // every change of From moves To
    EXPECT_EQ(f.dtTo->Value(), QDate(2024, 12, 31));
}

TEST_F(CompanyListTest, FolderNamesTakeLettersDigitsAndSpacesUpToFifteen)
{
    frmCompanyMaster& f = Start();
    f.txtFolderName->setFocus();
    QTest::keyClicks(f.txtFolderName, QStringLiteral("AB-C.D'E"));
    EXPECT_EQ(f.txtFolderName->text(), QStringLiteral("ABCDE"));
    EXPECT_EQ(dialogs->Texts(), QStringList(3, QStringLiteral("Cannot Enter This Character...")));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Company Master"));
    dialogs->Clear();
    f.txtFolderName->setText(QStringLiteral("ABCDEFGHIJKLMNOP"));
    f.txtCompanyName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Cannot Enter More Than 15 Characters...") });
    // A name that slipped past the typing (pasted) is refused at Save too, and nothing is made.
    dialogs->Clear();
    f.txtCompanyName->setText(QStringLiteral("SHAH TEXTILES"));
    f.txtFolderName->setText(QStringLiteral("../evil"));
    f.SaveRecord();
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("Cannot Enter This Character...")));
    EXPECT_FALSE(QFileInfo::exists(Paths::ProgramFolder() + QStringLiteral("/../evil")));
    EXPECT_EQ(List().Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster")).ToInt(), 0);
    // Spaces only: no folder name at all.
    dialogs->Clear();
    f.txtFolderName->setText(QStringLiteral("   "));
    f.SaveRecord();
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("Folder Name Not Entered...")));
    // No name is no folder: the program folder itself is not "taken".
    EXPECT_FALSE(dialogs->LastMessage().Text.contains(QStringLiteral("This Folder Name Already Exists...")));
}

// A Save the rules refuse leaves the keys in the box the first refusal names, where the user
// types the mend.
TEST_F(CompanyListTest, ARefusedSaveLeavesTheKeysInTheBoxItNames)
{
    frmCompanyMaster& f = Start();
    const struct {
        const char* Name;
        const char* Folder;
        QLineEdit* frmCompanyMaster::*Named;
    } cases[] = {
        { "SHAH TEXTILES", "", &frmCompanyMaster::txtFolderName },
        { "SHAH TEXTILES", "   ", &frmCompanyMaster::txtFolderName },
        { "", "shah", &frmCompanyMaster::txtCompanyName },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + "/" + c.Folder);
        dialogs->Clear();
        f.txtCompanyName->setText(QString::fromLatin1(c.Name));
        f.txtFolderName->setText(QString::fromLatin1(c.Folder));
        f.cmd()[MasterFormProtocol::Save]->setFocus();
        f.cmd()[MasterFormProtocol::Save]->click();
        QApplication::processEvents();
        EXPECT_FALSE(dialogs->Texts().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), f.*c.Named);
    }
}

TEST_F(CompanyListTest, ANewCompanyIsMadeAndOpenedWithTheEmptyPassword)
{
    frmCompanyMaster& f = Start();
    f.txtCompanyName->setFocus();
    QTest::keyClicks(f.txtCompanyName, QStringLiteral("Shah Textiles "));
    QTest::keyClick(f.txtCompanyName, Qt::Key_Return);
    ASSERT_TRUE(f.txtFolderName->hasFocus());
    QTest::keyClicks(f.txtFolderName, QStringLiteral(" SHAH26"));
    f.SaveRecord();
    ASSERT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_FALSE(f.Protocol().IsAddState());
    EXPECT_EQ(f.ShownFolder(), QStringLiteral("SHAH26"));
    EXPECT_TRUE(QFileInfo::exists(Paths::CompanyDatabase(QStringLiteral("SHAH26"))));
    const auto row = CompanyList::Read(List(), QStringLiteral("SHAH26"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("CompanyName")).ToText(), QStringLiteral("Shah Textiles"));
    EXPECT_EQ(row->value(QStringLiteral("ProfileType")).ToText(), QStringLiteral("(NONE)"));
    EXPECT_EQ(row->value(QStringLiteral("City")).ToText(), QStringLiteral("CITY"));
    EXPECT_EQ(row->value(QStringLiteral("CompanyType")).ToText(), QStringLiteral("LOTREGISTER"));
    EXPECT_EQ(row->value(QStringLiteral("PasswordAdministrator")).ToText(), QString());
    EXPECT_EQ(row->value(QStringLiteral("GSTDated")).ToDate(), QDate(2026, 6, 15));
    EXPECT_TRUE(f.cmdExit()->isEnabled());

    // "&Enter" with the empty password opens it as the administrator.
    f.txtCompanyPassword->setFocus();
    QTest::keyClick(f.txtCompanyPassword, Qt::Key_Return);
    ASSERT_TRUE(f.cmdExit()->hasFocus());
    QTest::keyClick(f.cmdExit(), Qt::Key_Return);
    ASSERT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    const CompanyContext& c = State().Company;
    EXPECT_EQ(c.AccessRight, CompanyRights::Level::Administrator);
    EXPECT_EQ(c.CompanyFolderName, QStringLiteral("SHAH26"));
    EXPECT_EQ(c.CompanyFromDate, QDate(2026, 4, 1));
    // The list keeps the new company's placeholders; the letterhead reads them as no line.
    EXPECT_EQ(c.CurrentCompanyCity, QString());
    mdimain& main = Forms::Get<mdimain>();
    EXPECT_EQ(main.Panel(4)->text(), QStringLiteral("Shah Textiles"));
    EXPECT_EQ(main.Panel(5)->text(), QStringLiteral("From  01/04/2026 To 31/03/2027"));
    EXPECT_TRUE(State().CompanyConnection.IsOpen());
    EXPECT_TRUE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("SHAH26")) + QStringLiteral("/inuse/")
        + PresenceMarker::OwnName()));
    const Database& db = State().CompanyConnection;
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CompanyFolder FROM tbl_CompanyTerms")).ToText(),
        QStringLiteral("SHAH26"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_InvoiceTaxInformationMaster")).ToInt(), 1);
    EXPECT_TRUE(Forms::IsLoaded<frmLogo>());
    EXPECT_TRUE(main.Gating().Of(MenuNames::Transactions).Enabled);
    // Closing the company takes the marker away.
    CompanyOpening::CloseCompany();
    EXPECT_TRUE(PresenceMarker::Others(Paths::CompanyFolder(QStringLiteral("SHAH26"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("SHAH26")) + QStringLiteral("/inuse/")
        + PresenceMarker::OwnName()));
}

// Closing the company leaves the planner statistics of the tables the session used, so that a
// later session plans its statements on them.
TEST_F(CompanyListTest, ClosingTheCompanyLeavesThePlannerItsStatistics)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("DELTA"), QStringLiteral("DELTA"));
    f.EnterCompany();
    const Database db = State().CompanyConnection;
    db.ExecScript(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                       "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, AccCode) SELECT i, 'SAL', i, 101 + i % 7 "
                       "FROM n;"));
    db.Execute(QStringLiteral(
        "UPDATE tbl_SalMan SET MarkOutStandingCleared = 'Yes' WHERE Type = 'SAL' AND SrNo = 9"));
    CompanyOpening::CloseCompany();
    const Database closed = Database::Open(Paths::CompanyDatabase(QStringLiteral("DELTA")));
    ASSERT_TRUE(closed.TableExists(QStringLiteral("sqlite_stat1")));
    EXPECT_GT(
        closed.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'tbl_SalMan'")).ToInt(),
        0);
}

TEST_F(CompanyListTest, ANewCompanyCannotTakeTheAdministratorPassword)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("OWNER"), QStringLiteral("OWNER"));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"),
        PasswordHash::Hash(QStringLiteral("boss")));
    // Someone makes a company of a later year and a name that sorts first: it heads the list.
    QTest::keyClick(f.cmd()[0], Qt::Key_Space);
    f.txtCompanyName->setText(QStringLiteral("AAA"));
    f.txtFolderName->setText(QStringLiteral("TAKER"));
    f.dtFrom->SetValue(QDate(2027, 4, 1));
    f.SaveRecord();
    ASSERT_EQ(CompanyList::Folders(List()).front().ToText(), QStringLiteral("TAKER"));
    const auto row = CompanyList::Read(List(), QStringLiteral("TAKER"));
    ASSERT_TRUE(row);
    EXPECT_TRUE(PasswordHash::Verify(
        QStringLiteral("boss"), row->value(QStringLiteral("PasswordAdministrator")).ToText()));
    // It opens with the empty password, at "Write" only.
    f.EnterCompany();
    ASSERT_TRUE(State().CompanyConnection.IsOpen()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(State().Company.AccessRight, CompanyRights::Level::Write);
    // Company Setting refuses a new administrator password unless the old one is typed.
    frmcompanysetting& settings = Forms::Get<frmcompanysetting>();
    settings.FindRecord(QStringLiteral("TAKER"));
    auto& admin = settings.Passwords[2];
    for (const char* typed : { "", "mine" }) {
        dialogs->Clear();
        admin.Password->setText(QString::fromLatin1(typed));
        settings.ChangePassword(CompanyRights::Level::Administrator);
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Password Does Not Tally...") }) << typed;
        EXPECT_FALSE(admin.Retype->isEnabled());
    }
    admin.Password->setText(QStringLiteral("mine"));
    admin.Retype->setText(QStringLiteral("mine"));
    dialogs->Answer(MsgResult::Yes);
    settings.UpdateRecord();
    for (const char* folder : { "OWNER", "TAKER" })
        EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("boss"),
            CompanyList::Read(List(), QString::fromLatin1(folder))
                ->value(QStringLiteral("PasswordAdministrator"))
                .ToText()))
            << folder;
    // The old one typed, the change is allowed.
    admin.Password->setText(QStringLiteral("boss"));
    settings.ChangePassword(CompanyRights::Level::Administrator);
    EXPECT_TRUE(admin.Retype->isEnabled());
}

TEST_F(CompanyListTest, EachNewCompanyOfTheFirstRunChoosesItsTypeAndAFailedSaveClosesTheChoice)
{
    frmCompanyMaster& f = Start();
    EXPECT_TRUE(f.Command1->isEnabled());
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_TRUE(f.fraCompanyType->isVisible());
    // A refused Save puts the choice away.
    f.txtFolderName->setText(QStringLiteral("ALPHA"));
    f.SaveRecord();
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("Company Name Not Entered...")));
    EXPECT_FALSE(f.Command1->isEnabled());
    EXPECT_FALSE(f.fraCompanyType->isVisible());
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    ASSERT_FALSE(f.Protocol().IsAddState());
    // The first type is the one read at start-up: the second new company chooses as the first did.
    EXPECT_EQ(State().FirstCompanyType, QString());
    QTest::keyClick(f.cmd()[0], Qt::Key_Space);
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_TRUE(f.optAdvanced->isEnabled());
    // Any other button of the array puts it away again.
    f.RefreshList();
    EXPECT_FALSE(f.Command1->isEnabled());
    // The next start reads the list's first company.
    ASSERT_TRUE(OpenCompanyList());
    EXPECT_EQ(State().FirstCompanyType, QStringLiteral("LOTREGISTER"));
    QTest::keyClick(f.cmd()[0], Qt::Key_Space);
    EXPECT_FALSE(f.Command1->isEnabled());
}

TEST_F(CompanyListTest, AfterANewCompanyIsSavedTheListStillTakesPasswords)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ?"),
        PasswordHash::Hash(QStringLiteral("reader")));
    TypeNewCompany(f, QStringLiteral("BETA"), QStringLiteral("BETA"));
    // The new company opens with its empty password, so Enter waits with the box shut.
    EXPECT_FALSE(f.txtCompanyPassword->isEnabled());
    EXPECT_TRUE(f.cmdExit()->hasFocus());
    // First shows ALPHA, whose password can be typed again.
    QTest::keyClick(f.cmd()[MasterFormProtocol::First], Qt::Key_Space);
    ASSERT_EQ(f.ShownFolder(), QStringLiteral("ALPHA"));
    ASSERT_TRUE(f.txtCompanyPassword->isEnabled());
    f.txtCompanyPassword->setFocus();
    QTest::keyClicks(f.txtCompanyPassword, QStringLiteral("reader"));
    QTest::keyClick(f.txtCompanyPassword, Qt::Key_Return);
    QTest::keyClick(f.cmdExit(), Qt::Key_Return);
    EXPECT_EQ(State().Company.AccessRight, CompanyRights::Level::Read)
        << dialogs->Texts().join(u'|').toStdString();
}

TEST_F(CompanyListTest, OnceTheListHasAnAdministratorPasswordANewCompanyMayBeOpenedWithIt)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"),
        PasswordHash::Hash(QStringLiteral("boss")));
    TypeNewCompany(f, QStringLiteral("BETA"), QStringLiteral("BETA"));
    ASSERT_TRUE(f.txtCompanyPassword->isEnabled());
    f.txtCompanyPassword->setText(QStringLiteral("boss"));
    f.EnterCompany();
    EXPECT_EQ(State().Company.AccessRight, CompanyRights::Level::Administrator);
}

TEST_F(CompanyListTest, AccessKeysActInTheListBeforeTheMenusAndNeverOnADisabledMenu)
{
    frmCompanyMaster& f = Start();
    auto alt = [](Qt::Key key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Forms::Get<mdimain>();
        QTest::keyClick(target, key, Qt::AltModifier);
        WaitForAccessKeyClicks();
    };
    // An empty list: Next is grey and Transactions is disabled, so Alt+T does nothing at all.
    alt(Qt::Key_T);
    alt(Qt::Key_T);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    f.txtCompanyPassword->setFocus();
    // "Nex&t" before "&Transactions".
    dialogs->Clear();
    alt(Qt::Key_T);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This is Last record...") });
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // "&Update" is pressed, not the structure update.
    dialogs->Clear();
    alt(Qt::Key_U);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are you sure..?") });
    EXPECT_EQ(f.cmdNewUpdate->text(), QStringLiteral("Ne&w Update"));
    dialogs->Clear();
    alt(Qt::Key_W);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(
        dialogs->Texts().first().startsWith(QStringLiteral("Thank you! Update successfully completed!")));
    EXPECT_FALSE(Forms::IsLoaded<frmAbout>());
    // An enabled menu with nothing of its key in the window opens.
    alt(Qt::Key_C);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnucompany"));
    QApplication::activePopupWidget()->close();
}

// A letter reaches the list's other buttons: Company Type shows its frame and, from the password
// box, Backup opens the backup frame with the keys on its folder, and Start Backup's B is then its own.
TEST_F(CompanyListTest, CompanyTypeAndBackupAnswerTheirLettersFromThePasswordBox)
{
    frmCompanyMaster& f = Start();
    auto alt = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        WaitForAccessKeyClicks();
    };
    // The first company of a list: its type may be chosen.
    if (f.cmd()[0]->isEnabled())
        QTest::keyClick(f.cmd()[0], Qt::Key_Space);
    ASSERT_TRUE(f.Command1->isEnabled());
    f.txtCompanyName->setFocus();
    alt(Qt::Key_M);
    EXPECT_TRUE(f.fraCompanyType->isVisible());
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    f.txtCompanyPassword->setFocus();
    alt(Qt::Key_B);
    EXPECT_TRUE(f.fraBackup->isVisible());
    EXPECT_TRUE(f.txtBackupFolder->hasFocus());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // B now presses Start Backup, which asks before it starts.
    dialogs->Clear();
    alt(Qt::Key_B);
    EXPECT_FALSE(dialogs->Texts().isEmpty());
}

TEST_F(CompanyListTest, AfterBackupTheFocusIsInTheBackupFrameNeverOnNewUpdate)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    const int listHeight = FrameOf(&f)->height();
    f.Command2->setFocus();
    QTest::keyClick(f.Command2, Qt::Key_Space);
    EXPECT_TRUE(f.txtBackupFolder->hasFocus());
    EXPECT_FALSE(IsHighlighted(f.cmdNewUpdate));
    // The frame adds its height; nothing of the list is squashed.
    EXPECT_GE(FrameOf(&f)->height(), listHeight + f.fraBackup->height());
    for (QPushButton* b : f.cmd())
        if (b) {
            EXPECT_GE(b->height(), b->sizeHint().height()) << b->objectName().toStdString();
        }
    f.Command3->setFocus();
    QTest::keyClick(f.Command3, Qt::Key_Space);
    EXPECT_TRUE(f.txtCompanyPassword->hasFocus());
    EXPECT_EQ(FrameOf(&f)->height(), listHeight);
}

TEST_F(CompanyListTest, TheListStaysInTheMiddleWhenTheMainWindowIsMaximisedAfterIt)
{
    frmCompanyMaster& f = Start();
    mdimain& main = Forms::Get<mdimain>();
    main.resize(1400, 950); // as the desktop does a moment after the list was placed
    QApplication::processEvents();
    const QSize client = main.Area()->viewport()->size();
    EXPECT_EQ(
        FrameOf(&f)->pos(), QPoint(client.width() / 2 - f.width() / 2, client.height() / 2 - f.height() / 2));
}

// A new company has no address yet: its list row holds the placeholders "ADD1", "ADD2", "CITY",
// "BusinessType" and "Terms", and no report file prints one under the company's name.
TEST_F(CompanyListTest, ANewCompanysLetterheadPrintsNoPlaceholder)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("Shree Process & Co"), QStringLiteral("SHREE"));
    f.EnterCompany();
    ASSERT_TRUE(State().CompanyConnection.IsOpen()) << dialogs->Texts().join(u'|').toStdString();
    const CompanyContext& c = State().Company;
    for (const QString* line : { &c.CurrentCompanyAdd1, &c.CurrentCompanyAdd2, &c.CurrentCompanyCity,
             &c.CurrentBusinessType, &c.CompanyTerms })
        EXPECT_EQ(*line, QString());
    EXPECT_EQ(State().CompanyConnection.Scalar(QStringLiteral("SELECT Terms FROM tbl_CompanyTerms")).ToText(),
        QString());
    // A line the owner typed prints as typed.
    EXPECT_EQ(CompanyListRows::LetterheadText(QStringLiteral("Add1"), QStringLiteral("12, Ring Road")),
        QStringLiteral("12, Ring Road"));
    // A number nobody typed ("0") prints no line; one typed prints as typed.
    EXPECT_EQ(CompanyListRows::LetterheadText(QStringLiteral("Phone"), QStringLiteral("0")), QString());
    EXPECT_EQ(CompanyListRows::LetterheadText(QStringLiteral("Phone"), QStringLiteral("0261 2222222")),
        QStringLiteral("0261 2222222"));

    const QStringList placeholders { QStringLiteral("ADD1"), QStringLiteral("ADD2"), QStringLiteral("CITY"),
        QStringLiteral("BusinessType"), QStringLiteral("Terms") };
    const QDir folder(Paths::InstallFolder() + QStringLiteral("/RPTFILES"));
    const QStringList files = folder.entryList({ QStringLiteral("*.rpt") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        try {
            ReportDocument doc = ReportDocument::Open(folder.filePath(file));
            // The letterhead formulas as the windows hand them over.
            for (const auto& [name, value] : { std::pair { "Title", State().CompanyName },
                     std::pair { "CompanyAdd1", c.CurrentCompanyAdd1 },
                     std::pair { "CompanyAdd2", c.CurrentCompanyAdd2 },
                     std::pair { "CompanyCity", c.CurrentCompanyCity },
                     std::pair { "CompanyPhone", c.CurrentCompanyPhone },
                     std::pair { "CompanyBusinessType", c.CurrentBusinessType },
                     std::pair { "Terms", c.CompanyTerms } })
                doc.SetFormulaText(Expression::FormulaText(QString::fromLatin1(name), value));
            const QString text = doc.Lay(State().CompanyConnection).ToText();
            for (const QString& line : text.split(u'\n')) {
                const QStringList items = line.section(QStringLiteral(": "), 1).split(QStringLiteral(" | "));
                for (const QString& placeholder : placeholders)
                    EXPECT_FALSE(items.contains(placeholder))
                        << file.toStdString() << ": " << line.toStdString();
            }
        } catch (const ReportError& e) {
            ADD_FAILURE() << file.toStdString() << ": " << e.Message().toStdString();
        }
    }
}

TEST_F(CompanyListTest, OpeningResetsEveryFlagAndAddsTheInvoiceRowOnce)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    {
        Database db = Database::Open(Paths::CompanyDatabase(QStringLiteral("ALPHA")));
        db.ExecScript(QStringLiteral(
            "UPDATE tbl_TempTablesInUse SET TempLedgerInUse = 'YES', TempOutStandingSalPur = 'YES'"));
    }
    f.EnterCompany();
    const Database& db = State().CompanyConnection;
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempTablesInUse WHERE TempLedgerInUse = 'NO' AND "
                                 "TempOutStandingSalPur = 'NO' AND TempSharesLotToLotTradeTime = 'NO'"))
            .ToInt(),
        1);
    CompanyOpening::CloseCompany();
    CompanyOpening::OpenCompany(QStringLiteral("ALPHA"));
    EXPECT_EQ(
        State()
            .CompanyConnection.Scalar(QStringLiteral("SELECT count(*) FROM tbl_InvoiceTaxInformationMaster"))
            .ToInt(),
        1);
}

// A company that lost a row the program rewrites in place (a damaged or hand-mended file) gets it
// back as it opens: without the report flags' row every report would answer "Report In Use.
// Please Retry..." for good.
TEST_F(CompanyListTest, OpeningPutsBackEveryRowTheProgramRewritesInPlace)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    {
        Database db = Database::Open(Paths::CompanyDatabase(QStringLiteral("ALPHA")));
        for (const QString& table : OneRowTables::Names())
            db.Execute(QStringLiteral("DELETE FROM ") + table);
    }
    f.EnterCompany();
    const Database& db = State().CompanyConnection;
    for (const QString& table : OneRowTables::Names()) {
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM ") + table).ToInt(), 1)
            << table.toStdString();
    }
    TempTableClaim ledger(db, QStringLiteral("TempLedgerInUse"));
    EXPECT_TRUE(ledger.Claim());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CompanyFolder FROM tbl_CompanyTerms")).ToText(),
        QStringLiteral("ALPHA"));
}

TEST_F(CompanyListTest, AReadWritePasswordAloneNoLongerOpensTheCompanyAsAdministrator)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordWrite = ?"),
        PasswordHash::Hash(QStringLiteral("clerk")));
    f.txtCompanyPassword->setEnabled(true);
    f.txtCompanyPassword->clear();
    f.EnterCompany();
    EXPECT_EQ(State().Company.AccessRight, CompanyRights::Level::Read);
    EXPECT_FALSE(Forms::Get<mdimain>().Gating().Of(MenuNames::Transactions).Enabled);
}

// The company list removed or damaged: its last good copy is offered; a damaged list is kept
// aside, and refusing the copy stops the start as before.
TEST_F(CompanyListTest, ALostOrDamagedListIsOfferedItsLastGoodCopy)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    const QString list = Paths::CompanyListDatabase();
    const QByteArray damaged = QByteArray("no database, only words").repeated(300);

    dialogs->Answer(MsgResult::Yes);
    ASSERT_TRUE(Restart([&] { QFile::remove(list); }));
    EXPECT_TRUE(dialogs->Texts().value(0).startsWith(
        QStringLiteral("The company list %1 is missing or empty.\nPut back its last good copy, saved on ")
            .arg(list)))
        << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(Forms::Get<frmCompanyMaster>().ShownFolder(), QStringLiteral("ALPHA"));

    dialogs->Answer(MsgResult::Yes);
    ASSERT_TRUE(Restart([&] { Overwrite(list, damaged); }));
    EXPECT_TRUE(
        dialogs->Texts().value(0).startsWith(QStringLiteral("The company list %1 is damaged").arg(list)));
    EXPECT_EQ(Forms::Get<frmCompanyMaster>().ShownFolder(), QStringLiteral("ALPHA"));
    const QStringList aside
        = QDir(ProgramFolder()).entryList({ QStringLiteral("dlf.Zorb.damaged-*") }, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(ProgramFolder() + u'/' + aside[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);

    // No: the damaged list stays where it is, and the start stops with its reason.
    EXPECT_FALSE(Restart([&] { Overwrite(list, damaged); }));
    EXPECT_EQ(dialogs->Texts().size(), 2);
    QFile still(list);
    ASSERT_TRUE(still.open(QIODevice::ReadOnly));
    EXPECT_EQ(still.readAll(), damaged);
}

// The list and its copy both lost: the company folders are offered to be listed again, each with
// the name, year and passwords it kept, so a protected company stays protected.
TEST_F(CompanyListTest, CompanyFoldersOfALostListAreListedAgainAsProtectedAsTheyWere)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA CO"), QStringLiteral("ALPHA"));
    CompanySettings::Changes clerk;
    clerk.NewWrite = QStringLiteral("clerk");
    CompanySettings::Apply(List(), QStringLiteral("ALPHA"), clerk);
    const QString list = Paths::CompanyListDatabase();

    dialogs->Answer(MsgResult::Yes);
    ASSERT_TRUE(Restart([&] {
        QFile::remove(list);
        QFile::remove(CompanyListRows::LastGoodCopyPath());
    }));
    ASSERT_EQ(dialogs->Texts().size(), 1);
    // Its Administrator level keeps no password: the question says how one is set.
    EXPECT_EQ(dialogs->Texts()[0],
        QStringLiteral(
            "The program folder holds companies that are not in the company list:\n\n"
            "ALPHA: ALPHA CO (01/04/2026 to 31/03/2027)\n\n"
            "The company list has no Administrator password yet. To set it, open a company with the "
            "highest password it keeps (one that keeps none opens without a password, or make a new "
            "one with New), and set the Administrator password in Company Setting on the Analysis "
            "menu. It is set for that company, for every company that password opens at its highest "
            "level, and for every company that keeps none of its own, such as those listed here "
            "closed; the passwords of any other company stay its own.\n\nList them again?"));
    frmCompanyMaster& again = Forms::Get<frmCompanyMaster>();
    ASSERT_EQ(again.ShownFolder(), QStringLiteral("ALPHA"));
    EXPECT_TRUE(again.txtCompanyPassword->isEnabled());
    again.EnterCompany();
    EXPECT_EQ(State().Company.AccessRight, CompanyRights::Level::Read);
}

// A company's own database keeps its name, year and passwords as the list makes, changes and
// opens it, and as Company Setting sets them (the administrator password in every company's): the
// folder says which company it holds, and what protects it, when the list is lost.
TEST_F(CompanyListTest, ACompanysDatabaseKeepsItsNameYearAndPasswords)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA CO"), QStringLiteral("ALPHA"));
    TypeNewCompany(f, QStringLiteral("BETA CO"), QStringLiteral("BETA"));
    // name|from|to|read|write|administrator, each password by what it opens ("" none, "?" other).
    auto kept = [](const char* folder) -> QString {
        const Database db
            = Database::Open(Paths::CompanyDatabase(QString::fromLatin1(folder)), Database::Mode::ReadOnly);
        const auto i = CompanyIdentity::Read(db);
        if (!i)
            return QString();
        auto named = [](const Value& hash) -> QString {
            for (const char* p : { "r1", "w1", "a1", "a2" })
                if (PasswordHash::Verify(QString::fromLatin1(p), hash.ToText()))
                    return QString::fromLatin1(p);
            return hash.IsNull()          ? QStringLiteral("-")
                : hash.ToText().isEmpty() ? QString()
                                          : QStringLiteral("?");
        };
        const QString passwords = i->Hashes
            ? QStringList { named(i->Hashes->Read), named(i->Hashes->Write), named(i->Hashes->Administrator) }
                  .join(u'|')
            : QStringLiteral("nothing");
        return QStringLiteral("%1|%2|%3|")
                   .arg(i->Name, i->From.toString(Qt::ISODate), i->To.toString(Qt::ISODate))
            + passwords;
    };
    EXPECT_EQ(kept("ALPHA"), QStringLiteral("ALPHA CO|2026-04-01|2027-03-31|||"));
    CompanyList::Update(List(), QStringLiteral("ALPHA"), QStringLiteral(" ALPHA TRADERS "), QDate(2025, 4, 1),
        QDate(2026, 3, 31), true);
    EXPECT_EQ(kept("ALPHA"), QStringLiteral("ALPHA TRADERS|2025-04-01|2026-03-31|||"));
    CompanySettings::Changes own;
    own.NewRead = QStringLiteral("r1");
    own.NewWrite = QStringLiteral("w1");
    CompanySettings::Apply(List(), QStringLiteral("ALPHA"), own);
    EXPECT_EQ(kept("ALPHA"), QStringLiteral("ALPHA TRADERS|2025-04-01|2026-03-31|r1|w1|"));
    EXPECT_EQ(kept("BETA"), QStringLiteral("BETA CO|2026-04-01|2027-03-31|||"));
    CompanySettings::Changes administrator;
    administrator.NewAdministrator = QStringLiteral("a1");
    CompanySettings::Apply(List(), QStringLiteral("BETA"), administrator);
    EXPECT_EQ(kept("ALPHA"), QStringLiteral("ALPHA TRADERS|2025-04-01|2026-03-31|r1|w1|a1"));
    EXPECT_EQ(kept("BETA"), QStringLiteral("BETA CO|2026-04-01|2027-03-31|||a1"));
    TypeNewCompany(f, QStringLiteral("GAMMA CO"), QStringLiteral("GAMMA"));
    EXPECT_EQ(kept("GAMMA"), QStringLiteral("GAMMA CO|2026-04-01|2027-03-31|||a1"));
    // A database that says otherwise (copied in, or not written when the list changed, as a
    // change of the administrator password made by an earlier version) is set right when the
    // company opens.
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"),
        PasswordHash::Hash(QStringLiteral("a2")));
    {
        const Database db = Database::Open(Paths::CompanyDatabase(QStringLiteral("ALPHA")));
        CompanyIdentity::Write(db, { QStringLiteral("STALE"), QDate(2020, 4, 1), QDate(2021, 3, 31), {} });
    }
    f.RefreshList();
    f.FindRecord(QStringLiteral("ALPHA"));
    f.txtCompanyPassword->setText(QStringLiteral("a2"));
    f.EnterCompany();
    ASSERT_TRUE(State().CompanyConnection.IsOpen());
    EXPECT_EQ(State().CompanyName, QStringLiteral("ALPHA TRADERS"));
    EXPECT_EQ(kept("ALPHA"), QStringLiteral("ALPHA TRADERS|2025-04-01|2026-03-31|r1|w1|a2"));
    CompanyOpening::CloseCompany();
}

// A folder whose kept row names another company is listed as its database says, the user told,
// with the passwords its database keeps: the row's empty passwords are not taken.
TEST_F(CompanyListTest, AFolderWhoseRowItsDatabaseDoesNotBearOutIsListedAsItsDatabaseSays)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA CO"), QStringLiteral("ALPHA"));
    TypeNewCompany(f, QStringLiteral("BETA CO"), QStringLiteral("BETA"));
    CompanySettings::Changes owner;
    owner.NewAdministrator = QStringLiteral("boss");
    owner.NewWrite = QStringLiteral("clerk");
    CompanySettings::Apply(List(), QStringLiteral("ALPHA"), owner);
    List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'ALPHA'"));
    f.RefreshList();
    // The row kept in the folder, made over by hand: another company, another year, no passwords.
    const QString path = CompanyListRows::FolderRowPath(QStringLiteral("ALPHA"));
    QJsonObject row = FolderRow(path);
    row.insert(QStringLiteral("CompanyName"), QStringLiteral("OTHER COMPANY"));
    row.insert(QStringLiteral("FromDate"), QStringLiteral("2031-04-01"));
    row.insert(QStringLiteral("ToDate"), QStringLiteral("2032-03-31"));
    for (const char* level : { "PasswordRead", "PasswordWrite", "PasswordAdministrator" })
        row.insert(QString::fromLatin1(level), QString());
    Overwrite(path, QJsonDocument(row).toJson());

    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    TypeNewCompany(f, QStringLiteral("TYPED"), QStringLiteral("ALPHA"));
    EXPECT_EQ(dialogs->Texts().value(0),
        QStringLiteral(
            "The folder ALPHA holds the company ALPHA CO (01/04/2026 to 31/03/2027), which is not in "
            "the company list.\nIts file CompanyListRow.json says OTHER COMPANY (01/04/2031 to "
            "31/03/2032), which its database does not bear out: the file is not believed, and the "
            "company is listed as its database says.\nList it again?"));
    ASSERT_EQ(f.ShownFolder(), QStringLiteral("ALPHA"));
    EXPECT_EQ(f.txtCompanyName->text(), QStringLiteral("ALPHA CO"));
    const FieldValues listed = *CompanyList::Read(List(), QStringLiteral("ALPHA"));
    EXPECT_EQ(CompanyRights::AccessRightFor(QString(), listed), CompanyRights::Level::Read);
    EXPECT_EQ(CompanyRights::AccessRightFor(QStringLiteral("clerk"), listed), CompanyRights::Level::Write);
    EXPECT_EQ(
        CompanyRights::AccessRightFor(QStringLiteral("boss"), listed), CompanyRights::Level::Administrator);
}

// A new company typed in the folder of a company the list lost: offered to be listed again; No
// refuses the folder as before.
TEST_F(CompanyListTest, ANewCompanyInAFolderThatHoldsOneListsItAgain)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA CO"), QStringLiteral("ALPHA"));
    TypeNewCompany(f, QStringLiteral("BETA CO"), QStringLiteral("BETA"));
    List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'ALPHA'"));
    f.RefreshList();

    dialogs->Clear();
    TypeNewCompany(f, QStringLiteral("TYPED"), QStringLiteral("alpha"));
    EXPECT_EQ(dialogs->Texts().value(0),
        QStringLiteral(
            "The folder ALPHA holds the company ALPHA CO (01/04/2026 to 31/03/2027), which is not in "
            "the company list.\nList it again?"));
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("This Folder Name Already Exists...")));
    EXPECT_FALSE(CompanyList::RowExists(List(), QStringLiteral("ALPHA")));

    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    TypeNewCompany(f, QStringLiteral("TYPED"), QStringLiteral("alpha"));
    EXPECT_EQ(dialogs->Texts().size(), 1);
    EXPECT_EQ(f.ShownFolder(), QStringLiteral("ALPHA"));
    EXPECT_EQ(f.txtCompanyName->text(), QStringLiteral("ALPHA CO"));
    EXPECT_FALSE(f.Protocol().IsAddState());
}

// Companies whose list and its copy were lost are listed again as protected as they were: each
// by the passwords its own database keeps, never by the file beside it (BENCH's made over: no
// passwords, and its read password as the administrator's). The list's administrator password
// comes from its last good copy; without one, from the companies' databases, which agree on it.
TEST_F(CompanyListTest, ALostListsCompaniesKeepTheirOwnPasswordsAndTheListsAdministrator)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("BENCH CO"), QStringLiteral("BENCH"));
    TypeNewCompany(f, QStringLiteral("SECOND CO"), QStringLiteral("SEC2"));
    CompanySettings::Changes bench;
    bench.NewAdministrator = QStringLiteral("a1");
    bench.NewWrite = QStringLiteral("w1");
    bench.NewRead = QStringLiteral("r1");
    CompanySettings::Apply(List(), QStringLiteral("BENCH"), bench);
    const QString path = CompanyListRows::FolderRowPath(QStringLiteral("BENCH"));
    QJsonObject row = FolderRow(path);
    const QString readHash = row.value(QStringLiteral("PasswordRead")).toString();
    row.insert(QStringLiteral("PasswordRead"), QString());
    row.insert(QStringLiteral("PasswordWrite"), QString());
    row.insert(QStringLiteral("PasswordAdministrator"), readHash);
    const QByteArray forged = QJsonDocument(row).toJson();
    const QString list = Paths::CompanyListDatabase();

    for (const bool copyKept : { true, false }) {
        SCOPED_TRACE(copyKept ? "the last good copy kept" : "no last good copy");
        if (copyKept)
            dialogs->Answer(MsgResult::No); // its last good copy is not put back
        dialogs->Answer(MsgResult::Yes); // the folders are listed again
        ASSERT_TRUE(Restart([&] {
            QFile::remove(list);
            if (!copyKept)
                QFile::remove(CompanyListRows::LastGoodCopyPath());
            Overwrite(path, forged);
        }));
        const QString asked = dialogs->Texts().value(copyKept ? 1 : 0);
        EXPECT_TRUE(asked.startsWith(QStringLiteral("The program folder holds companies")))
            << asked.toStdString();
        EXPECT_FALSE(asked.contains(QStringLiteral("The company list has no Administrator password yet.")))
            << asked.toStdString();
        EXPECT_EQ(dialogs->Texts().size(), copyKept ? 2 : 1) << dialogs->Texts().join(u'|').toStdString();
        ASSERT_TRUE(CompanyList::Read(List(), QStringLiteral("BENCH"))
            && CompanyList::Read(List(), QStringLiteral("SEC2")));
        const FieldValues benchRow = *CompanyList::Read(List(), QStringLiteral("BENCH"));
        const FieldValues secondRow = *CompanyList::Read(List(), QStringLiteral("SEC2"));
        EXPECT_EQ(CompanyRights::AccessRightFor(QString(), benchRow), std::nullopt);
        EXPECT_EQ(CompanyRights::AccessRightFor(QStringLiteral("r1"), benchRow), CompanyRights::Level::Read);
        EXPECT_EQ(CompanyRights::AccessRightFor(QStringLiteral("w1"), benchRow), CompanyRights::Level::Write);
        for (const FieldValues& listed : { benchRow, secondRow }) {
            EXPECT_NE(CompanyRights::AccessRightFor(QStringLiteral("r1"), listed),
                CompanyRights::Level::Administrator);
            EXPECT_EQ(CompanyRights::AccessRightFor(QStringLiteral("a1"), listed),
                CompanyRights::Level::Administrator);
        }
        EXPECT_EQ(CompanyRights::AccessRightFor(QString(), secondRow), CompanyRights::Level::Write);
        EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("a1"), CompanyList::AdministratorPassword(List())));
        // Listed again from the list's copy the next time.
        CompanyListRows(List()).KeepCopies();
    }
}

// Listing the companies again after the list and its copy are lost writes nothing into their
// databases that they did not have. Where they agree on one administrator password the list takes
// it; where one holds another, each is listed with its own, which opens it alone, and the list has
// none until one is set.
TEST_F(CompanyListTest, ListingAgainKeepsEveryPasswordTheCompaniesHold)
{
    frmCompanyMaster& f = Start();
    const QStringList folders { QStringLiteral("ALPHA"), QStringLiteral("BETA"), QStringLiteral("GAMMA") };
    for (const QString& folder : folders)
        TypeNewCompany(f, folder + QStringLiteral(" CO"), folder);
    CompanySettings::Changes owner;
    owner.NewAdministrator = QStringLiteral("a1");
    owner.NewRead = QStringLiteral("r1");
    owner.NewWrite = QStringLiteral("w1");
    CompanySettings::Apply(List(), QStringLiteral("ALPHA"), owner);
    // The hashes a company's database keeps, NULL as "-".
    auto held = [](const QString& folder) {
        const Database db = Database::Open(Paths::CompanyDatabase(folder), Database::Mode::ReadOnly);
        const auto identity = CompanyIdentity::Read(db);
        if (!identity || !identity->Hashes)
            return QStringLiteral("nothing");
        QStringList hashes;
        for (const Value& v :
            { identity->Hashes->Read, identity->Hashes->Write, identity->Hashes->Administrator })
            hashes << (v.IsNull() ? QStringLiteral("-") : v.ToText());
        return hashes.join(u'|');
    };
    for (const bool agree : { true, false }) {
        SCOPED_TRACE(agree ? "one administrator password" : "GAMMA holds another");
        if (!agree) {
            const Database db = Database::Open(Paths::CompanyDatabase(QStringLiteral("GAMMA")));
            CompanyIdentity::Write(db,
                { QStringLiteral("GAMMA CO"), QDate(2026, 4, 1), QDate(2027, 3, 31),
                    CompanyIdentity::Passwords {
                        QString(), QString(), PasswordHash::Hash(QStringLiteral("a2")) } });
        }
        std::map<QString, QString> before;
        for (const QString& folder : folders) {
            before[folder] = held(folder);
            ASSERT_NE(before[folder], QStringLiteral("nothing"));
        }
        dialogs->Answer(MsgResult::Yes);
        ASSERT_TRUE(Restart([&] {
            QFile::remove(Paths::CompanyListDatabase());
            QFile::remove(CompanyListRows::LastGoodCopyPath());
        }));
        for (const QString& folder : folders) {
            SCOPED_TRACE(folder.toStdString());
            EXPECT_EQ(held(folder), before[folder]);
            const auto row = CompanyList::Read(List(), folder);
            ASSERT_TRUE(row);
            const bool other = !agree && folder == QStringLiteral("GAMMA");
            EXPECT_EQ(CompanyRights::AccessRightFor(QStringLiteral("a1"), *row),
                other ? std::nullopt : std::optional(CompanyRights::Level::Administrator));
            EXPECT_EQ(CompanyRights::AccessRightFor(QStringLiteral("a2"), *row)
                    == CompanyRights::Level::Administrator,
                other);
        }
        const FieldValues alpha = *CompanyList::Read(List(), QStringLiteral("ALPHA"));
        EXPECT_EQ(CompanyRights::AccessRightFor(QStringLiteral("r1"), alpha), CompanyRights::Level::Read);
        EXPECT_EQ(CompanyRights::AccessRightFor(QStringLiteral("w1"), alpha), CompanyRights::Level::Write);
        EXPECT_EQ(
            PasswordHash::Verify(QStringLiteral("a1"), CompanyList::AdministratorPassword(List())), agree);
    }
}

// A company made by an earlier version and not opened since: the first start of this version
// brings it to the program's structure and writes its name, year and passwords into it (once), so
// that a program folder without passwords lists it again as it was when the list is lost.
TEST_F(CompanyListTest, TheFirstStartWritesEachListedCompanysPasswordsIntoItsDatabase)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA CO"), QStringLiteral("ALPHA"));
    const QString database = Paths::CompanyDatabase(QStringLiteral("ALPHA"));
    ASSERT_TRUE(Restart([&] {
        // The company and the list as the earlier version left them.
        const Database db = Database::Open(database);
        for (const char* column : { "CompanyName", "FromDate", "ToDate", "PasswordRead", "PasswordWrite",
                 "PasswordAdministrator", "PasswordsKept" })
            db.ExecScript(
                QStringLiteral("ALTER TABLE tbl_CompanyTerms DROP COLUMN %1").arg(QLatin1String(column)));
        db.ExecScript(QStringLiteral("DROP TABLE tbl_ProgramVersion"));
        db.SetUserVersion(18);
        const Database earlier = Database::Open(Paths::CompanyListDatabase());
        earlier.ExecScript(QStringLiteral("DROP TABLE tbl_CompaniesToKeep; DROP TABLE tbl_ProgramVersion;"));
        earlier.SetUserVersion(3);
    }));
    {
        const Database db = Database::Open(database, Database::Mode::ReadOnly);
        EXPECT_EQ(db.UserVersion(), TemplateSchemaVersion());
        const auto kept = CompanyIdentity::Read(db);
        ASSERT_TRUE(kept && kept->Hashes);
        EXPECT_EQ(kept->Name, QStringLiteral("ALPHA CO"));
        EXPECT_EQ(
            kept->Hashes->Read.ToText() + kept->Hashes->Write.ToText() + kept->Hashes->Administrator.ToText(),
            QString());
        EXPECT_FALSE(kept->Hashes->Read.IsNull() || kept->Hashes->Administrator.IsNull());
    }
    EXPECT_EQ(List().Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompaniesToKeep")).ToInt(), 0);

    dialogs->Answer(MsgResult::Yes);
    ASSERT_TRUE(Restart([&] {
        QFile::remove(Paths::CompanyListDatabase());
        QFile::remove(CompanyListRows::LastGoodCopyPath());
    }));
    EXPECT_EQ(dialogs->Texts(),
        QStringList {
            QStringLiteral("The program folder holds companies that are not in the company list:\n\n"
                           "ALPHA: ALPHA CO (01/04/2026 to 31/03/2027)\n\nList them again?") });
    const FieldValues listed = *CompanyList::Read(List(), QStringLiteral("ALPHA"));
    EXPECT_EQ(CompanyRights::AccessRightFor(QString(), listed), CompanyRights::Level::Administrator);
}

// A folder whose database says nothing of its company, typed as a new company's folder in a
// program folder without passwords: listed by its folder, not by the name just typed, closed until
// the list has an administrator password; the question says how to set one, and the way it says
// opens the company.
TEST_F(CompanyListTest, AFolderThatSaysNothingIsListedClosedWithAWayToOpenIt)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA CO"), QStringLiteral("ALPHA"));
    TypeNewCompany(f, QStringLiteral("BETA CO"), QStringLiteral("BETA"));
    List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'ALPHA'"));
    QFile::remove(CompanyListRows::FolderRowPath(QStringLiteral("ALPHA")));
    {
        const Database db = Database::Open(Paths::CompanyDatabase(QStringLiteral("ALPHA")));
        db.ExecScript(
            QStringLiteral("UPDATE tbl_CompanyTerms SET CompanyName = NULL, FromDate = NULL, ToDate "
                           "= NULL, PasswordsKept = NULL"));
    }
    f.RefreshList();

    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    TypeNewCompany(f, QStringLiteral("TYPED"), QStringLiteral("alpha"));
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral(
            "The folder ALPHA holds the company ALPHA (01/04/2026 to 31/03/2027), which is not in the "
            "company list.\nIts database does not say which passwords open it: no password opens it until "
            "the company list has an Administrator password.\n"
            "The company list has no Administrator password yet. To set it, open a company with the "
            "highest password it keeps (one that keeps none opens without a password, or make a new "
            "one with New), and set the Administrator password in Company Setting on the Analysis "
            "menu. It is set for that company, for every company that password opens at its highest "
            "level, and for every company that keeps none of its own, such as those listed here "
            "closed; the passwords of any other company stay its own.\nList it again?") });
    ASSERT_EQ(f.ShownFolder(), QStringLiteral("ALPHA"));
    EXPECT_EQ(f.txtCompanyName->text(), QStringLiteral("ALPHA"));
    const auto row = [this] { return *CompanyList::Read(List(), QStringLiteral("ALPHA")); };
    EXPECT_EQ(CompanyRights::AccessRightFor(QString(), row()), std::nullopt);

    // The way told: BETA opens without a password, and there the administrator password is set.
    const CompanyRights::ListPasswords passwords = CompanyRights::ReadListPasswords(List());
    const FieldValues beta = *CompanyList::Read(List(), QStringLiteral("BETA"));
    ASSERT_EQ(CompanyRights::AccessRightFor(QString(), beta), CompanyRights::Level::Administrator);
    ASSERT_TRUE(
        CompanySettings::MayChangePassword(CompanyRights::Level::Administrator, QString(), beta, passwords));
    CompanySettings::Changes owner;
    owner.NewAdministrator = QStringLiteral("boss");
    owner.Allowed.insert(QStringLiteral("PasswordAdministrator"), Value(passwords.Administrator));
    CompanySettings::Apply(List(), QStringLiteral("BETA"), owner);
    EXPECT_EQ(
        CompanyRights::AccessRightFor(QStringLiteral("boss"), row()), CompanyRights::Level::Administrator);
    EXPECT_TRUE(CompanySettings::MayChangePassword(CompanyRights::Level::Write, QStringLiteral("boss"), row(),
        CompanyRights::ReadListPasswords(List())));
}

// Listing a company again fails on the company list's write: told in words, the database's
// own text in the log; the folder stays unlisted.
TEST_F(CompanyListTest, AFailedListingAgainIsToldInWords)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA CO"), QStringLiteral("ALPHA"));
    List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'ALPHA'"));
    List().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tbl_CompanyMaster "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    f.RefreshList();
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    TypeNewCompany(f, QStringLiteral("TYPED"), QStringLiteral("alpha"));
    ASSERT_GE(dialogs->Texts().size(), 2);
    const QString told = dialogs->Texts()[1];
    EXPECT_TRUE(told.startsWith(QStringLiteral(
        "The Company Was Not Listed: The Company List Reported An Error...\nCompany: ALPHA\n")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("disk full")));
    EXPECT_FALSE(CompanyList::RowExists(List(), QStringLiteral("ALPHA")));
}

TEST_F(CompanyListTest, AWrongPasswordLeavesTheListAsItWas)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"),
        PasswordHash::Hash(QStringLiteral("root")));
    f.txtCompanyPassword->setText(QStringLiteral("guess"));
    f.EnterCompany();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Password Does Not Tally..."));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Password"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_FALSE(State().CompanyConnection.IsOpen());
    EXPECT_TRUE(Forms::IsLoaded<frmCompanyMaster>());
    EXPECT_EQ(State().Company.AccessRight, std::nullopt);
}

// A password that does not tally hands the keys back to the password box, its text selected for
// typing again, from the keyboard's Enter as from the update.
TEST_F(CompanyListTest, AWrongPasswordPutsTheKeysBackOnThePassword)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"),
        PasswordHash::Hash(QStringLiteral("root")));
    f.LoadRecord();
    f.txtCompanyPassword->setFocus();
    QTest::keyClicks(f.txtCompanyPassword, QStringLiteral("guess"));
    QTest::keyClick(f.txtCompanyPassword, Qt::Key_Return); // on to Enter
    ASSERT_NE(QApplication::focusWidget(), f.txtCompanyPassword);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Password Does Not Tally..."));
    EXPECT_EQ(QApplication::focusWidget(), f.txtCompanyPassword);
    EXPECT_EQ(f.txtCompanyPassword->selectionLength(), 5); // the whole of "guess"

    dialogs->Clear();
    f.txtCompanyName->setText(QStringLiteral("ALPHA RENAMED"));
    f.txtCompanyPassword->setText(QStringLiteral("wrong"));
    f.txtCompanyName->setFocus();
    f.UpdateRecord();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Password Does Not Tally...") });
    EXPECT_EQ(QApplication::focusWidget(), f.txtCompanyPassword);
    EXPECT_EQ(f.txtCompanyPassword->selectionLength(), 5); // the whole of "wrong"
}

TEST_F(CompanyListTest, AnExistingFolderOrRowIsRefused)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    QDir(Paths::ProgramFolder()).mkdir(QStringLiteral("STRAY")); // a folder with no row
    dialogs->Clear();
    TypeNewCompany(f, QStringLiteral("OTHER"), QStringLiteral("stray"));
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("This Folder Name Already Exists...")));
    // Leaving the folder box on a name the list has.
    dialogs->Clear();
    f.txtFolderName->setFocus();
    f.txtFolderName->setText(QStringLiteral("ALPHA"));
    f.txtCompanyName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("This Folder Already Exists / Or Has Been Created Earlier...") });
    EXPECT_EQ(List().Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster")).ToInt(), 1);
}

TEST_F(CompanyListTest, AMissingFolderHidesItsRowWhichANewCompanyMayReplace)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    TypeNewCompany(f, QStringLiteral("BETA"), QStringLiteral("BETA"));
    QDir(Paths::CompanyFolder(QStringLiteral("ALPHA"))).removeRecursively();
    CompanyList::RefreshCompanyFolders(List());
    // Kept, marked, not listed.
    EXPECT_EQ(
        List()
            .Scalar(QStringLiteral("SELECT FolderExists FROM tbl_CompanyMaster WHERE FolderName = 'ALPHA'"))
            .ToText(),
        QStringLiteral("NO"));
    ASSERT_EQ(CompanyList::Folders(List()).size(), 1u);
    // A new company of that folder name replaces the row after a question; No keeps it.
    dialogs->Clear();
    TypeNewCompany(f, QStringLiteral("ALPHA AGAIN"), QStringLiteral("ALPHA"));
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("folder is missing")));
    EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("ALPHA"))));
    dialogs->Answer(MsgResult::Yes);
    TypeNewCompany(f, QStringLiteral("ALPHA AGAIN"), QStringLiteral("ALPHA"));
    EXPECT_EQ(List()
                  .Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = 'ALPHA'"))
                  .ToInt(),
        1);
    const auto again = CompanyList::Read(List(), QStringLiteral("ALPHA"));
    ASSERT_TRUE(again) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(again->value(QStringLiteral("CompanyName")).ToText(), QStringLiteral("ALPHA AGAIN"));
    EXPECT_EQ(CompanyList::Folders(List()).size(), 2u);
}

TEST_F(CompanyListTest, AFailedCopyWritesNoRow)
{
    frmCompanyMaster& f = Start();
    QTemporaryDir empty;
    qputenv("TAKABOOKS_INSTALL", empty.path().toLocal8Bit());
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    qunsetenv("TAKABOOKS_INSTALL");
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(List().Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster")).ToInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("ALPHA"))));
    EXPECT_TRUE(f.Protocol().IsAddState());
}

TEST_F(CompanyListTest, UpdateChangesNameAndYearAndResetsTheProfile)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET ProfileType = 'OTHER'"));
    f.txtCompanyName->setText(QStringLiteral("ALPHA RENAMED"));
    dialogs->Answer(MsgResult::Yes);
    f.UpdateRecord();
    EXPECT_EQ(dialogs->History()[0].Message.Title, QStringLiteral("Update Current Company"));
    const auto row = CompanyList::Read(List(), QStringLiteral("ALPHA"));
    EXPECT_EQ(row->value(QStringLiteral("CompanyName")).ToText(), QStringLiteral("ALPHA RENAMED"));
    EXPECT_EQ(row->value(QStringLiteral("ProfileType")).ToText(), QStringLiteral("(NONE)"));
}

// The name, year and type of a company change only with a password giving write access to it,
// typed in the password box as for opening it.
TEST_F(CompanyListTest, UpdateTakesThePasswordOfWriteAccess)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ?, "
                                  "PasswordAdministrator = ?"),
        PasswordHash::Hash(QStringLiteral("secret")), PasswordHash::Hash(QStringLiteral("boss")),
        PasswordHash::Hash(QStringLiteral("root")));
    struct Case {
        const char* typed;
        const char* refusal; // "" when the update is written
        const char* title;
    } cases[] = {
        { "", "Password Does Not Tally...", "Password" },
        { "guess", "Password Does Not Tally...", "Password" },
        { "secret", "Not Allowed With Read Only Access...", "Company Master" },
        { "boss", "", "" },
        { "root", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET CompanyName = 'ALPHA'"));
        f.LoadRecord();
        f.txtCompanyName->setText(QStringLiteral("ALPHA RENAMED"));
        f.txtCompanyPassword->setText(QString::fromLatin1(c.typed));
        dialogs->Clear();
        if (!*c.refusal)
            dialogs->Answer(MsgResult::Yes);
        f.UpdateRecord();
        const QString name = CompanyList::Read(List(), QStringLiteral("ALPHA"))
                                 ->value(QStringLiteral("CompanyName"))
                                 .ToText();
        if (*c.refusal) {
            EXPECT_EQ(dialogs->Texts(), QStringList { QString::fromLatin1(c.refusal) });
            EXPECT_EQ(dialogs->LastMessage().Title, QString::fromLatin1(c.title));
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
            EXPECT_EQ(name, QStringLiteral("ALPHA")); // told at once, asked nothing
        } else {
            EXPECT_EQ(name, QStringLiteral("ALPHA RENAMED"));
        }
    }
}

TEST_F(CompanyListTest, UpdateNeverWritesOverAnotherCompany)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    TypeNewCompany(f, QStringLiteral("BETA"), QStringLiteral("BETA"));
    f.FindRecord(QStringLiteral("BETA"));
    // Another workstation finds BETA's folder missing for a moment.
    List().Execute(
        QStringLiteral("UPDATE tbl_CompanyMaster SET FolderExists = 'NO' WHERE FolderName = 'BETA'"));
    f.txtCompanyName->setText(QStringLiteral("BETA RENAMED"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    f.UpdateRecord();
    EXPECT_EQ(dialogs->Texts().first(),
        QStringLiteral("This Record Has Been Changed By Another User. Please Refresh..."));
    EXPECT_EQ(
        CompanyList::Read(List(), QStringLiteral("ALPHA"))->value(QStringLiteral("CompanyName")).ToText(),
        QStringLiteral("ALPHA"));
    EXPECT_EQ(f.ShownFolder(), QStringLiteral("ALPHA"));
    EXPECT_EQ(f.txtCompanyName->text(), QStringLiteral("ALPHA"));
}

TEST_F(CompanyListTest, TheZipBackupNumbersItsFilesAndRefusesTheRoot)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_TRUE(f.fraBackup->isVisible());
    EXPECT_FALSE(f.cmdExit()->isEnabled());
    dialogs->Clear();
    f.txtBackupFolder->setText(QStringLiteral("/"));
    dialogs->Answer(MsgResult::Yes);
    f.StartBackup();
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Cannot Save In The Root Folder Of Any Drive"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("BackUp"));
    QTemporaryDir chosen;
    f.txtBackupFolder->setText(chosen.path());
    for (int n = 1; n <= 2; ++n) {
        dialogs->Answer(MsgResult::Yes);
        f.StartBackup();
        const QString zip = chosen.filePath(QStringLiteral("ALPHA.%1.Zip").arg(n));
        EXPECT_EQ(dialogs->LastMessage().Text,
            QStringLiteral("This Company Has been Successfully BackedUp At:- ") + zip);
        EXPECT_TRUE(QFileInfo::exists(zip));
    }
    EXPECT_EQ(
        CompanyList::Read(List(), QStringLiteral("ALPHA"))->value(QStringLiteral("BackupNo")).ToInt(), 2);
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    EXPECT_FALSE(f.fraBackup->isVisible());
    EXPECT_TRUE(f.cmdExit()->isEnabled());
}

// A company whose levels keep passwords is backed up from the list only with one that opens it:
// with nothing in the password box it is asked once, under the backup's title, and a question
// passed over writes nothing.
TEST_F(CompanyListTest, AProtectedCompanysBackupAsksForItsPasswordOnce)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA CO"), QStringLiteral("ALPHA"));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ?, "
                                  "PasswordAdministrator = ?"),
        PasswordHash::Hash(QStringLiteral("r")), PasswordHash::Hash(QStringLiteral("w")),
        PasswordHash::Hash(QStringLiteral("boss")));
    QTemporaryDir chosen;
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    f.txtBackupFolder->setText(chosen.path());
    for (const bool answered : { false, true }) {
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        dialogs->AnswerInput(answered ? std::optional<QString>(QStringLiteral("r")) : std::nullopt);
        f.StartBackup();
        std::vector<QString> prompts;
        for (const auto& shown : dialogs->History())
            if (shown.Type == ScriptedDialogs::Shown::Kind::Input && shown.Hidden)
                prompts.push_back(shown.Prompt);
        EXPECT_EQ(prompts, std::vector<QString> { QStringLiteral("Password Of ALPHA CO :") });
        const QString zip = chosen.filePath(QStringLiteral("ALPHA.1.Zip"));
        EXPECT_EQ(QFileInfo::exists(zip), answered);
        EXPECT_EQ(dialogs->LastMessage().Text,
            answered ? QStringLiteral("This Company Has been Successfully BackedUp At:- ") + zip
                     : QStringLiteral("ALPHA CO Is Not Backed Up Without A Password That Opens It..."));
        EXPECT_EQ(dialogs->LastMessage().Title,
            answered ? QStringLiteral("BackUp Current Company") : QStringLiteral("BackUp"));
    }
}

// Compaction before the backup that finds the company's disk full is told before the backup's
// success, which still comes: the zip is made without it.
TEST_F(CompanyListTest, TheBackupTellsACompactionThatFoundTheDiskFull)
{
    if (SmallDisk::Inside()) {
        frmCompanyMaster& f = Start();
        TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
        const QString folder = Paths::CompanyFolder(QStringLiteral("ALPHA"));
        {
            Database db = Database::Open(Paths::CompanyDatabase(QStringLiteral("ALPHA")));
            db.ExecScript(
                QStringLiteral("CREATE TABLE filler (b BLOB);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                               "INSERT INTO filler SELECT randomblob(4000) FROM n;"
                               "DELETE FROM filler WHERE rowid % 2 = 0;"));
        }
        // The company's folder on the small disk, nearly full: the program folder there (a company
        // folder linked elsewhere is never opened through its link).
        const QString moved = SmallDisk::Folder() + QStringLiteral("/program/ALPHA");
        ASSERT_TRUE(QDir().mkpath(moved));
        ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/DATA.Zorb"), moved + QStringLiteral("/DATA.Zorb")));
        qputenv("TAKABOOKS_HOME", QFile::encodeName(SmallDisk::Folder() + QStringLiteral("/program")));
        SmallDisk::Fill(48 * 1024);
        QTemporaryDir chosen;
        QTest::mouseClick(f.Command2, Qt::LeftButton);
        f.txtBackupFolder->setText(chosen.path());
        dialogs->Clear();
        dialogs->Answer(MsgResult::Yes);
        f.StartBackup();
        SmallDisk::Tell(QStringLiteral("texts"), dialogs->Texts().join(u'|'));
        SmallDisk::Tell(QStringLiteral("warned"),
            dialogs->Texts().size() == 3 && dialogs->History()[1].Message.Icon == MsgIcon::Warning
                ? QStringLiteral("yes")
                : QString());
        SmallDisk::Tell(QStringLiteral("zip"), chosen.filePath(QStringLiteral("ALPHA.1.Zip")));
        SmallDisk::Tell(QStringLiteral("left"),
            QDir(moved).entryList({ QStringLiteral("DATA.Zorb*") }, QDir::Files).join(u' '));
        return;
    }
    const SmallDisk::Told told = SmallDisk::Run(3072);
    if (!told.Ran)
        GTEST_SKIP() << told.Why.toStdString();
    EXPECT_EQ(told.Facts.value(QStringLiteral("texts")).toStdString(),
        QStringLiteral(
            "...Are You Sure?|The company ALPHA could not be compacted before its backup: the disk is "
            "full.|This Company Has been Successfully BackedUp At:- %1")
            .arg(told.Facts.value(QStringLiteral("zip")))
            .toStdString());
    EXPECT_EQ(told.Facts.value(QStringLiteral("warned")), QStringLiteral("yes"));
    EXPECT_EQ(told.Facts.value(QStringLiteral("left")), QStringLiteral("DATA.Zorb"));
}

TEST_F(CompanyListTest, NewUpdateWaitsWhileAnotherProgramHasTheCompany)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    const QString folder = Paths::CompanyFolder(QStringLiteral("ALPHA"));
    QDir().mkpath(folder + QStringLiteral("/inuse"));
    QFile other(folder + QStringLiteral("/inuse/elsewhere-77"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    {
        Database db = Database::Open(Paths::CompanyDatabase(QStringLiteral("ALPHA")));
        db.ExecScript(QStringLiteral("PRAGMA user_version = 0"));
    }
    dialogs->Clear();
    f.txtCompanyPassword->setText(QStringLiteral("not the administrator"));
    f.NewUpdate();
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Update can't start because Current Company is already running.") });
    // The administrator may say the other program is gone; then the update runs.
    dialogs->Clear();
    dialogs->Answer(MsgResult::Ok);
    dialogs->Answer(MsgResult::Yes);
    f.txtCompanyPassword->setText(QString()); // a new company's empty administrator password
    f.NewUpdate();
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("Thank you! Update successfully completed! to ALPHA")))
        << dialogs->Texts().join(u'|').toStdString();
    Database db = Database::Open(Paths::CompanyDatabase(QStringLiteral("ALPHA")));
    EXPECT_FALSE(CompanyMaintenance::NeedsUpgrade(db));
}

TEST_F(CompanyListTest, AnOlderCompanyIsUpdatedBeforeItOpens)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    {
        Database db = Database::Open(Paths::CompanyDatabase(QStringLiteral("ALPHA")));
        db.ExecScript(QStringLiteral("DROP TABLE tbl_Month; PRAGMA user_version = 0"));
    }
    dialogs->Clear();
    f.EnterCompany(); // default No: it stays closed
    EXPECT_FALSE(State().CompanyConnection.IsOpen());
    dialogs->Answer(MsgResult::Yes);
    f.EnterCompany();
    ASSERT_TRUE(State().CompanyConnection.IsOpen());
    EXPECT_EQ(State().CompanyConnection.Scalar(QStringLiteral("SELECT count(*) FROM tbl_Month")).ToInt(), 12);
}

// A company, or a whole list, that a newer version brought up is not opened, and the user is told
// so in words naming the version it needs, not as an error of its database.
TEST_F(CompanyListTest, ANewerCompanyOrListNamesTheVersionItNeeds)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA CO"), QStringLiteral("ALPHA"));
    const auto newer = [](const Database& db, int version) {
        db.Execute(QStringLiteral("UPDATE tbl_ProgramVersion SET Structure = ?, Program = '9.1.0'"), version);
        db.SetUserVersion(version);
    };
    newer(Database::Open(Paths::CompanyDatabase(QStringLiteral("ALPHA"))), TemplateSchemaVersion() + 1);
    dialogs->Clear();
    f.EnterCompany();
    EXPECT_FALSE(State().CompanyConnection.IsOpen());
    EXPECT_EQ(dialogs->Texts(),
        QStringList {
            QStringLiteral("The Company ALPHA CO Was Made By A Newer Version Of The Program...\n%1 needs "
                           "TakaBooks 9.1.0 or later; this workstation has TakaBooks %2.\nInstall "
                           "TakaBooks 9.1.0 on this workstation: once a newer version has started on a "
                           "shared program folder, every workstation moves to it.")
                .arg(QDir::toNativeSeparators(Paths::CompanyDatabase(QStringLiteral("ALPHA"))),
                    Migrations::ProgramVersion()) });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Company Master"));

    EXPECT_FALSE(Restart(
        [&] { newer(Database::Open(Paths::CompanyListDatabase()), CompanyListSchemaVersion() + 1); }));
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(
        dialogs->Texts()[0].startsWith(QStringLiteral(
            "The Company List Was Made By A Newer Version Of The Program...\n%1 needs TakaBooks 9.1.0")
                                           .arg(QDir::toNativeSeparators(Paths::CompanyListDatabase()))))
        << dialogs->Texts()[0].toStdString();
}

} // namespace

namespace {

// "&Change Companys" from the keys closes the open company: the status bar no longer names it
// while the list is shown, and names the company entered next.
TEST_F(CompanyListTest, ChangeOfCompanyTakesTheNameOffTheStatusBar)
{
    RegisterWindows();
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    TypeNewCompany(f, QStringLiteral("BETA"), QStringLiteral("BETA"));
    f.EnterCompany();
    mdimain& main = Forms::Get<mdimain>();
    ASSERT_EQ(main.Panel(4)->text(), QStringLiteral("BETA"));
    main.activateWindow();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
    QTest::keyClick(target, Qt::Key_C, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    dialogs->Answer(MsgResult::Yes);
    QTest::keyClick(menu, Qt::Key_C);
    ASSERT_FALSE(State().CompanyConnection.IsOpen());
    EXPECT_EQ(dialogs->History().size(), 1u);
    ASSERT_TRUE(Forms::IsLoaded<frmCompanyMaster>());
    EXPECT_EQ(main.Panel(4)->text(), QString());
    EXPECT_EQ(main.Panel(5)->text(), QString());

    frmCompanyMaster& list = Forms::Get<frmCompanyMaster>();
    QTest::keyClick(list.cmd()[MasterFormProtocol::First], Qt::Key_Space);
    ASSERT_EQ(list.ShownFolder(), QStringLiteral("ALPHA"));
    list.EnterCompany();
    EXPECT_EQ(main.Panel(4)->text(), QStringLiteral("ALPHA"));
}

// Whenever the list shows a company, by a button's key, past its end, a lookup's choice or the
// change of company, the keys are in that company's password box, empty: what is typed next is
// its password. The boxes are the real ones, which take the keys from the main window while up.
TEST_F(CompanyListTest, EveryCompanyTheListShowsTakesThePasswordTypedNext)
{
    RegisterWindows();
    frmCompanyMaster& f = Start();
    for (const char* name : { "ALPHA", "BETA", "GAMMA" })
        TypeNewCompany(f, QString::fromLatin1(name), QString::fromLatin1(name));
    const BoxesAnsweredByKeys boxes;
    // A key goes where the desktop has the keys once it settles: with no window active, nowhere.
    auto typed = [](int key, Qt::KeyboardModifiers modifiers = {}) {
        (void)Wait::Until([] { return QApplication::activeWindow() != nullptr; });
        QWidget* keys
            = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (keys)
            QTest::keyClick(keys, Qt::Key(key), modifiers);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
    };
    const struct {
        const char* Name;
        std::function<void()> Show;
    } roads[] = {
        { "First", [&] { typed(Qt::Key_F, Qt::AltModifier); } },
        { "Next", [&] { typed(Qt::Key_T, Qt::AltModifier); } },
        { "Last", [&] { typed(Qt::Key_L, Qt::AltModifier); } },
        { "Next past the last", [&] { typed(Qt::Key_T, Qt::AltModifier); } },
        { "Previous", [&] { typed(Qt::Key_P, Qt::AltModifier); } },
        { "the lookup's choice",
            [] {
                Lookup::Choice alpha;
                alpha.Code = QStringLiteral("ALPHA");
                Lookup::Deliver(QStringLiteral("CompanyMaster"), alpha);
            } },
        { "Change Companys",
            [&] {
                // The company shown opened by its empty password, then the menu's item.
                typed(Qt::Key_E, Qt::AltModifier);
                ASSERT_TRUE(State().CompanyConnection.IsOpen());
                typed(Qt::Key_C, Qt::AltModifier);
                QWidget* menu = QApplication::activePopupWidget();
                ASSERT_NE(menu, nullptr);
                QTest::keyClick(menu, Qt::Key_C);
                QApplication::processEvents();
                ASSERT_FALSE(State().CompanyConnection.IsOpen());
            } },
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Name);
        frmCompanyMaster& list = Forms::Get<frmCompanyMaster>();
        // The keys away from the box, on a button as a press leaves them.
        list.cmd()[MasterFormProtocol::Search]->setFocus();
        road.Show();
        QApplication::processEvents();
        frmCompanyMaster& shown = Forms::Get<frmCompanyMaster>();
        ASSERT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.txtCompanyPassword->text(), QString());
        typed(Qt::Key_X);
        EXPECT_EQ(shown.txtCompanyPassword->text(), QStringLiteral("x"));
        shown.txtCompanyPassword->clear();
    }
}

// A company opened with nothing typed below the level a password would open says at which level it
// opened: the status bar names it, and a read-only opening is told. Opened at its highest level,
// or with a password typed, it says nothing; the change of company takes the word away.
TEST_F(CompanyListTest, NothingTypedOpensBelowAKeptPasswordAndSaysAtWhichLevel)
{
    RegisterWindows();
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    const QString reader = PasswordHash::Hash(QStringLiteral("reader"));
    const QString clerk = PasswordHash::Hash(QStringLiteral("clerk"));
    const QString boss = PasswordHash::Hash(QStringLiteral("boss"));
    const struct {
        QString Read, Write, Admin;
        const char* Typed;
        CompanyRights::Level Access;
        const char* Panel;
        bool Told;
    } cases[] = {
        { "", "", "", "", CompanyRights::Level::Administrator, "", false },
        { "", "", boss, "", CompanyRights::Level::Write, "Read/Write", false },
        { "", clerk, "", "", CompanyRights::Level::Read, "Read Only", true },
        { "", clerk, boss, "", CompanyRights::Level::Read, "Read Only", true },
        { reader, clerk, boss, "reader", CompanyRights::Level::Read, "", false },
        { "", clerk, boss, "clerk", CompanyRights::Level::Write, "", false },
    };
    mdimain& main = Forms::Get<mdimain>();
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string("typed '") + c.Typed + "' at " + CompanyRights::Name(c.Access).toStdString());
        List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ?, "
                                      "PasswordAdministrator = ?"),
            c.Read, c.Write, c.Admin);
        frmCompanyMaster& list = Forms::Get<frmCompanyMaster>();
        list.LoadRecord();
        list.txtCompanyPassword->setText(QString::fromLatin1(c.Typed));
        dialogs->Clear();
        list.EnterCompany();
        ASSERT_TRUE(State().CompanyConnection.IsOpen());
        EXPECT_EQ(State().Company.AccessRight, c.Access);
        EXPECT_EQ(main.Panel(1)->text(), QString::fromLatin1(c.Panel));
        if (c.Told) {
            EXPECT_EQ(dialogs->Texts(), QStringList { CompanyOpening::OpenedReadOnlyText() });
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Password"));
        } else {
            EXPECT_EQ(dialogs->Texts(), QStringList());
        }
        dialogs->Answer(MsgResult::Yes);
        CompanyClosing::ChangeCompany();
        EXPECT_EQ(main.Panel(1)->text(), QString());
    }
}

// The year end's company keeps the name of the company it was made from: the list holds two
// companies of one name, and every way it moves reaches each of them, in the list's order (the
// latest year first, then the name and the folder), the fields following the company shown.
TEST_F(CompanyListTest, EveryMoveReachesEachOfTwoCompaniesOfOneName)
{
    RegisterWindows();
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("REFCO"), QStringLiteral("REFCO"));
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    f.FindRecord(QStringLiteral("REFCO"));
    f.EnterCompany();
    ASSERT_TRUE(State().CompanyConnection.IsOpen());
    YearEnd::Run(State().CompanyConnection, List(), QStringLiteral("REFCO"), QStringLiteral("REFCO27"),
        State().Company.CompanyToDate);
    dialogs->Answer(MsgResult::Yes);
    CompanyClosing::ChangeCompany();
    ASSERT_FALSE(State().CompanyConnection.IsOpen());
    frmCompanyMaster& list = Forms::Get<frmCompanyMaster>();
    ASSERT_TRUE(Wait::Active(&Forms::Get<mdimain>()));
    const int year = CompanyList::ProposedFromDate(Clock::Today()).year();

    auto typed = [](Qt::Key key) {
        QWidget* keys
            = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(keys, nullptr);
        QTest::keyClick(keys, key, Qt::AltModifier);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
    };
    auto chosen = [](const char* folder) {
        Lookup::Choice c;
        c.Code = QString::fromLatin1(folder);
        Lookup::Deliver(QStringLiteral("CompanyMaster"), c);
    };
    const QString last = QStringLiteral("This is Last record...");
    const QString first = QStringLiteral("This is first record...");
    const struct {
        const char* Move;
        std::function<void()> Act;
        const char* Shown;
        QString Said;
    } moves[] = {
        { "open", [] {}, "REFCO27", {} },
        { "Next", [&] { typed(Qt::Key_T); }, "ALPHA", {} },
        { "Next", [&] { typed(Qt::Key_T); }, "REFCO", {} },
        { "Next past the last", [&] { typed(Qt::Key_T); }, "REFCO", last },
        { "Previous", [&] { typed(Qt::Key_P); }, "ALPHA", {} },
        { "Previous", [&] { typed(Qt::Key_P); }, "REFCO27", {} },
        { "Previous before the first", [&] { typed(Qt::Key_P); }, "REFCO27", first },
        { "Last", [&] { typed(Qt::Key_L); }, "REFCO", {} },
        { "First", [&] { typed(Qt::Key_F); }, "REFCO27", {} },
        { "Search", [&] { chosen("REFCO"); }, "REFCO", {} },
        { "Previous after Search", [&] { typed(Qt::Key_P); }, "ALPHA", {} },
        { "Search", [&] { chosen("REFCO27"); }, "REFCO27", {} },
        { "Next after Search", [&] { typed(Qt::Key_T); }, "ALPHA", {} },
        { "Last after Search",
            [&] {
                chosen("REFCO27");
                typed(Qt::Key_L);
            },
            "REFCO", {} },
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.Move);
        dialogs->Clear();
        m.Act();
        const QString folder = QString::fromLatin1(m.Shown);
        EXPECT_EQ(list.ShownFolder(), folder);
        EXPECT_EQ(list.txtFolderName->text(), folder);
        EXPECT_EQ(list.txtCompanyName->text(),
            folder == QStringLiteral("ALPHA") ? folder : QStringLiteral("REFCO"));
        EXPECT_EQ(list.dtFrom->Value().year(), folder == QStringLiteral("REFCO27") ? year + 1 : year);
        EXPECT_EQ(dialogs->Texts(), m.Said.isEmpty() ? QStringList() : QStringList { m.Said });
    }
}

// A company the list shows, and the ways to another one: Next by its key, and a pick of the
// company lookup.
struct ListMove {
    const char* Name;
    std::function<void(frmCompanyMaster&)> Move;
};

const ListMove ListMoves[] = {
    { "Next",
        [](frmCompanyMaster& f) {
            QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
            QTest::keyClick(keys, Qt::Key_T, Qt::AltModifier);
            WaitForAccessKeyClicks();
        } },
    { "the lookup's choice",
        [](frmCompanyMaster&) {
            Lookup::Choice c;
            c.Code = QStringLiteral("BETA");
            Lookup::Deliver(QStringLiteral("CompanyMaster"), c);
        } },
};

// What is typed into the list's boxes that hold no part of the company's row (the password that
// opens it, the folder a backup goes to) is no change of the company: a move takes the list to
// another company without a question, the password emptied.
TEST_F(CompanyListTest, APasswordOrABackupFolderIsNoChangeOfTheCompany)
{
    frmCompanyMaster& f = Start();
    for (const char* name : { "ALPHA", "BETA" })
        TypeNewCompany(f, QString::fromLatin1(name), QString::fromLatin1(name));
    const struct {
        const char* Name;
        std::function<void(frmCompanyMaster&)> Type;
    } boxes[] = {
        { "password",
            [](frmCompanyMaster& l) {
                l.txtCompanyPassword->setFocus();
                QTest::keyClicks(l.txtCompanyPassword, QStringLiteral("secret"));
            } },
        { "backup folder",
            [](frmCompanyMaster& l) {
                QTest::keyClick(l.Command2, Qt::Key_Space);
                l.txtBackupFolder->setFocus();
                QTest::keyClicks(l.txtBackupFolder, QStringLiteral("/tmp/elsewhere"));
                QTest::keyClick(l.Command3, Qt::Key_Space);
            } },
    };
    for (const auto& box : boxes) {
        for (const ListMove& move : ListMoves) {
            SCOPED_TRACE(std::string(box.Name) + " then " + move.Name);
            f.FindRecord(QStringLiteral("ALPHA"));
            box.Type(f);
            dialogs->Clear();
            move.Move(f);
            QApplication::processEvents();
            EXPECT_EQ(dialogs->Texts(), QStringList());
            EXPECT_EQ(f.ShownFolder(), QStringLiteral("BETA"));
            EXPECT_EQ(f.txtCompanyPassword->text(), QString());
        }
    }
}

// A company renamed and updated is stored: a move goes on without asking about it. Renamed and
// the update refused by No, the new name is still unsaved and the move asks.
TEST_F(CompanyListTest, AnUpdatedCompanyIsNoUnsavedChange)
{
    frmCompanyMaster& f = Start();
    for (const char* name : { "ALPHA", "BETA" })
        TypeNewCompany(f, QString::fromLatin1(name), QString::fromLatin1(name));
    for (const MsgResult answer : { MsgResult::Yes, MsgResult::No }) {
        for (const ListMove& move : ListMoves) {
            SCOPED_TRACE(
                std::string(answer == MsgResult::Yes ? "updated" : "not updated") + " then " + move.Name);
            List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET CompanyName = FolderName"));
            f.FindRecord(QStringLiteral("ALPHA"));
            f.txtCompanyName->setFocus();
            f.txtCompanyName->selectAll();
            QTest::keyClicks(f.txtCompanyName, QStringLiteral("ALPHA RENAMED"));
            dialogs->Answer(answer);
            f.UpdateRecord();
            dialogs->Clear();
            move.Move(f);
            QApplication::processEvents();
            if (answer == MsgResult::Yes) {
                EXPECT_EQ(dialogs->Texts(), QStringList());
                EXPECT_EQ(f.ShownFolder(), QStringLiteral("BETA"));
            } else {
                EXPECT_EQ(dialogs->Texts(), QStringList { TypedChanges::Question() });
                EXPECT_EQ(f.ShownFolder(), QStringLiteral("ALPHA"));
            }
        }
    }
}

// Refresh from a new company's boxes shows the first company, the keys in its password box where
// the list waits for them, never on a button that starts work.
TEST_F(CompanyListTest, RefreshFromANewCompanyLeavesTheKeysInThePassword)
{
    frmCompanyMaster& f = Start();
    TypeNewCompany(f, QStringLiteral("ALPHA"), QStringLiteral("ALPHA"));
    QTest::keyClick(f.cmd()[MasterFormProtocol::New], Qt::Key_Space);
    ASSERT_TRUE(f.Protocol().IsAddState());
    QPushButton* refresh = f.cmd()[MasterFormProtocol::Refresh];
    refresh->setFocus();
    QTest::keyClick(refresh, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_FALSE(f.Protocol().IsAddState());
    EXPECT_EQ(f.ShownFolder(), QStringLiteral("ALPHA"));
    EXPECT_EQ(QApplication::focusWidget(), f.txtCompanyPassword);
}

} // namespace
