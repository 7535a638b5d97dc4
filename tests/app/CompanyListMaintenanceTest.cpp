#include "app/CompanyListMaintenance.h"
#include "TestFolders.h"
#include "app/AppIcon.h"
#include "app/CompanyList.h"
#include "app/CompanyOpening.h"
#include "app/StartUp.h"
#include "app/frmCompanyMaster.h"
#include "app/frmWelcome.h"
#include "common/ucProgressBar.h"
#include "db/CompanyFiles.h"
#include "db/CompanyMaintenance.h"
#include "db/OtherCompanyRights.h"
#include "db/ProgramState.h"
#include "db/SchemaVersion.h"
#include "platform/Forms.h"
#include "platform/Log.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/WorkProgress.h"

#include "InjectedFaults.h"
#include "TestFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace {

class ListMaintenance : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        State().CompanyListConnection = CompanyFiles::OpenCompanyList();
        CompanyList::NewCompany c;
        c.Name = QStringLiteral("ALPHA TEXTILES");
        c.Folder = QStringLiteral("ALPHA");
        c.From = QDate(2026, 4, 1);
        c.To = QDate(2027, 3, 31);
        ASSERT_EQ(CompanyList::Create(List(), c, false, QDate(2026, 6, 15)), QString());
    }
    const Database& List() { return State().CompanyListConnection; }
    QString Database_() { return Paths::CompanyDatabase(QStringLiteral("ALPHA")); }
    QString ReadLog()
    {
        QFile f(Log::FilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(ListMaintenance, TheBackupFolderMayBeNeitherTheRootNorMissing)
{
    QTemporaryDir chosen;
    const struct {
        QString path;
        CompanyListMaintenance::BackupFolder answer;
    } cases[] = {
        { QStringLiteral("/"), CompanyListMaintenance::BackupFolder::Root },
        { QStringLiteral("//"), CompanyListMaintenance::BackupFolder::Root },
        { QString(), CompanyListMaintenance::BackupFolder::Missing },
        { QStringLiteral("  "), CompanyListMaintenance::BackupFolder::Missing },
        { chosen.filePath(QStringLiteral("none")), CompanyListMaintenance::BackupFolder::Missing },
        { chosen.path() + u'/', CompanyListMaintenance::BackupFolder::Usable },
        { QStringLiteral(" ") + chosen.path(), CompanyListMaintenance::BackupFolder::Usable },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompanyListMaintenance::CheckBackupFolder(c.path), c.answer) << c.path.toStdString();
}

TEST_F(ListMaintenance, ZipBackupsAreNumberedPerCompany)
{
    QTemporaryDir chosen;
    for (int n = 1; n <= 2; ++n) {
        const CompanyListMaintenance::BackupResult r
            = CompanyListMaintenance::ZipBackup(List(), QStringLiteral("ALPHA"), chosen.path(), {});
        ASSERT_EQ(r.Error, QString());
        EXPECT_EQ(r.Number, n);
        EXPECT_EQ(r.Path, chosen.filePath(QStringLiteral("ALPHA.%1.Zip").arg(n)));
        EXPECT_EQ(
            CompanyList::Read(List(), QStringLiteral("ALPHA"))->value(QStringLiteral("BackupNo")).ToInt(), n);
    }
    // A stopped backup takes no number.
    const CompanyListMaintenance::BackupResult stopped = CompanyListMaintenance::ZipBackup(
        List(), QStringLiteral("ALPHA"), chosen.path(), {}, [](int) { return false; });
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_EQ(
        CompanyList::Read(List(), QStringLiteral("ALPHA"))->value(QStringLiteral("BackupNo")).ToInt(), 2);
    EXPECT_NE(CompanyListMaintenance::ZipBackup(List(), QStringLiteral("GONE"), chosen.path(), {}).Error,
        QString());
}

// A backup carries every figure of the company away: a company whose Read level keeps a password
// is backed up from the list only with a password that opens it, or the list's Administrator
// password, as opening asks; the list's password box gives it, else it is asked once. Refused,
// nothing is read or written and the number stays.
TEST_F(ListMaintenance, AProtectedCompanyIsBackedUpOnlyWithAPasswordThatOpensIt)
{
    const QString boss = PasswordHash::Hash(QStringLiteral("boss"));
    const struct {
        const char* Name;
        bool Protected; // read "r", write "w"; else no password of its own
        const char* Typed; // in the list's password box
        std::optional<const char*> Asked; // the answer to the one question; none: passed over
        bool AskedOnce;
        bool Made;
    } cases[] = {
        { "nothing typed, passed over", true, "", std::nullopt, true, false },
        { "nothing typed, a wrong answer", true, "", "guess", true, false },
        { "nothing typed, read password answered", true, "", "r", true, true },
        { "nothing typed, administrator password answered", true, "", "boss", true, true },
        { "read password typed", true, "r", std::nullopt, false, true },
        { "read/write password typed", true, "w", std::nullopt, false, true },
        { "administrator password typed", true, "boss", std::nullopt, false, true },
        { "a wrong password typed, then the right one", true, "guess", "w", true, true },
        { "read opens without a password", false, "", std::nullopt, false, true },
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ?, "
                                      "PasswordAdministrator = ?"),
            c.Protected ? PasswordHash::Hash(QStringLiteral("r")) : QString(),
            c.Protected ? PasswordHash::Hash(QStringLiteral("w")) : QString(), boss);
        QTemporaryDir chosen;
        QStringList asked;
        CompanyListMaintenance::BackupRights rights;
        rights.Typed = QString::fromLatin1(c.Typed);
        rights.Ask = [&](const QString& company) -> std::optional<QString> {
            asked << company;
            return c.Asked ? std::optional<QString>(QString::fromLatin1(*c.Asked)) : std::nullopt;
        };
        const CompanyListMaintenance::BackupResult r
            = CompanyListMaintenance::ZipBackup(List(), QStringLiteral("ALPHA"), chosen.path(), rights);
        EXPECT_EQ(asked, c.AskedOnce ? QStringList { QStringLiteral("ALPHA TEXTILES") } : QStringList());
        EXPECT_EQ(r.Refused, !c.Made);
        if (c.Made) {
            ++number;
            EXPECT_EQ(r.Error, QString());
        } else {
            EXPECT_EQ(r.Error,
                c.Asked ? CompanyListMaintenance::BackupNotTallied(QStringLiteral("ALPHA TEXTILES"))
                        : CompanyListMaintenance::BackupPassedOver(QStringLiteral("ALPHA TEXTILES")));
        }
        EXPECT_EQ(QDir(chosen.path()).entryList(QDir::Files).size(), c.Made ? 1 : 0);
        EXPECT_EQ(
            CompanyList::Read(List(), QStringLiteral("ALPHA"))->value(QStringLiteral("BackupNo")).ToInt(),
            number);
    }
}

// A backup killed once its zip was whole kept no number: the next one does not replace that zip
// but takes the number above it, which the company list then keeps.
TEST_F(ListMaintenance, AZipWhoseNumberWasNotKeptIsNotReplaced)
{
    QTemporaryDir chosen;
    QFile whole(chosen.filePath(QStringLiteral("ALPHA.1.Zip")));
    ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
    whole.write("the backup of a killed program");
    whole.close();
    const CompanyListMaintenance::BackupResult r
        = CompanyListMaintenance::ZipBackup(List(), QStringLiteral("ALPHA"), chosen.path(), {});
    ASSERT_EQ(r.Error, QString());
    EXPECT_EQ(r.Number, 2);
    EXPECT_EQ(r.Path, chosen.filePath(QStringLiteral("ALPHA.2.Zip")));
    EXPECT_EQ(
        CompanyList::Read(List(), QStringLiteral("ALPHA"))->value(QStringLiteral("BackupNo")).ToInt(), 2);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    EXPECT_EQ(whole.readAll(), QByteArray("the backup of a killed program"));
}

TEST_F(ListMaintenance, NewUpdateBringsTheStructureUpAndRemovesTempData)
{
    {
        Database db = Database::Open(Database_());
        db.ExecScript(QStringLiteral("DROP TABLE tbl_Month; PRAGMA user_version = 0"));
    }
    EXPECT_EQ(CompanyListMaintenance::StructureOf(QStringLiteral("ALPHA")),
        CompanyListMaintenance::Structure::Older);
    const QString tempData = QDir(Paths::ProgramFolder()).filePath(QStringLiteral("TempData"));
    QDir().mkpath(tempData + QStringLiteral("/inner"));
    QFile(tempData + QStringLiteral("/inner/left.txt")).open(QIODevice::WriteOnly);
    QStringList captions;
    ASSERT_EQ(CompanyListMaintenance::NewUpdate(
                  QStringLiteral("ALPHA"), [&captions](const QString& c) { captions << c; }),
        QString());
    EXPECT_EQ(captions.first(), QStringLiteral("Compact Database......"));
    EXPECT_EQ(captions[1], QStringLiteral("Connect Database......"));
    EXPECT_TRUE(captions.contains(QStringLiteral("Update Table : tbl_Month")));
    EXPECT_EQ(captions.last(), QStringLiteral("Create New Database...."));
    EXPECT_EQ(CompanyListMaintenance::StructureOf(QStringLiteral("ALPHA")),
        CompanyListMaintenance::Structure::Current);
    EXPECT_FALSE(QFileInfo::exists(tempData));
    // A TempData that links elsewhere: the link goes, what it points to stays.
    QTemporaryDir outside;
    QFile(outside.filePath(QStringLiteral("keep.txt"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside.path(), tempData));
    ASSERT_EQ(CompanyListMaintenance::NewUpdate(QStringLiteral("ALPHA")), QString());
    EXPECT_FALSE(QFileInfo(tempData).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("keep.txt"))));
}

TEST_F(ListMaintenance, NewUpdateWaitsForAnotherProgram)
{
    QDir().mkpath(Paths::CompanyFolder(QStringLiteral("ALPHA")) + QStringLiteral("/inuse"));
    QFile(Paths::CompanyFolder(QStringLiteral("ALPHA")) + QStringLiteral("/inuse/elsewhere-77"))
        .open(QIODevice::WriteOnly);
    EXPECT_EQ(CompanyListMaintenance::OthersUsing(QStringLiteral("ALPHA")),
        QStringList { QStringLiteral("elsewhere-77") });
    EXPECT_EQ(CompanyListMaintenance::NewUpdate(QStringLiteral("ALPHA")),
        QStringLiteral("Update can't start because Current Company is already running."));
}

// A damaged company is named as the list names it, not by its folder: at its opening and in its
// backup.
TEST_F(ListMaintenance, ADamagedCompanyIsToldInWordsAndItsDetailLogged)
{
    {
        QFile f(Database_());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
    }
    try {
        CompanyListMaintenance::StructureOf(QStringLiteral("ALPHA"));
        FAIL() << "a damaged database passed";
    } catch (const DbError& e) {
        const QString told = CompanyListMaintenance::Explain(e, QStringLiteral("ALPHA"));
        EXPECT_TRUE(told.startsWith(QStringLiteral(
            "The Company Was Not Opened: The Company Database Is Damaged...\nCompany: ALPHA TEXTILES\n")))
            << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("file is not a database")));
        EXPECT_FALSE(told.contains(QStringLiteral("SELECT")));
        EXPECT_TRUE(ReadLog().contains(QStringLiteral("file is not a database")));
    }
    // The same through the company list's Enter.
    ASSERT_TRUE(OpenCompanyList());
    frmCompanyMaster& f = Forms::Get<frmCompanyMaster>();
    dialogs->Clear();
    f.EnterCompany();
    ASSERT_EQ(dialogs->Texts().size(), 1);
    EXPECT_TRUE(dialogs->LastMessage().Text.contains(QStringLiteral("The Company Database Is Damaged...")));
    EXPECT_FALSE(dialogs->LastMessage().Text.contains(QStringLiteral("SELECT")));
    EXPECT_FALSE(State().CompanyConnection.IsOpen());
    QTemporaryDir chosen;
    const QString backup
        = CompanyListMaintenance::ZipBackup(List(), QStringLiteral("ALPHA"), chosen.path(), {}).Error;
    EXPECT_TRUE(backup.startsWith(QStringLiteral("The database of the company ALPHA TEXTILES is damaged")))
        << backup.toStdString();
    // A missing one says so.
    QFile::remove(Database_());
    dialogs->Clear();
    f.EnterCompany();
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Company Was Not Opened: The Company Database Is Missing...")))
        << dialogs->LastMessage().Text.toStdString();
}

// Pages damaged inside a table the opening does not read: the opening's check finds them, says
// so with what still works and the way back, and the company opens for reading only.
TEST_F(ListMaintenance, ADamagedPageIsFoundAtOpeningAndTheCompanyOpensForReading)
{
    DamageTable(Database_(), QStringLiteral("tbl_NarrationMaster"));
    ASSERT_TRUE(OpenCompanyList());
    frmCompanyMaster& f = Forms::Get<frmCompanyMaster>();
    dialogs->Clear();
    f.EnterCompany();
    ASSERT_TRUE(State().CompanyConnection.IsOpen());
    EXPECT_EQ(State().Company.AccessRight, CompanyRights::Level::Read);
    ASSERT_EQ(dialogs->Texts().size(), 1);
    const QString told = dialogs->LastMessage().Text;
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("The Company Database Is Damaged...\nCompany: ALPHA TEXTILES\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("open for reading only")));
    EXPECT_TRUE(told.contains(QStringLiteral("A backup restores it: unzip the company's last backup into ")
        + Paths::CompanyFolder(QStringLiteral("ALPHA"))));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_TRUE(ReadLog().contains(QStringLiteral("is damaged")));
    // Nothing more is written into it, the opening's own rows neither.
    EXPECT_THROW(State().CompanyConnection.Execute(
                     QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'A')")),
        DbError);
}

// A company that needs the structure update and has a damaged page is never written: every road
// that updates a company's structure (opening it, New Update, a report or copy that reads it as
// another company, the update before opening) reads every page first and refuses, saying why and
// how a backup restores it. Opening asks no question and opens nothing.
TEST_F(ListMaintenance, ADamagedCompanyIsNeverUpdated)
{
    {
        const Database db = Database::Open(Database_());
        db.SetUserVersion(TemplateSchemaVersion() - 1);
    }
    DamageTable(Database_(), QStringLiteral("idx_tbl_EmployeeTypeMaster_Name"));
    const auto digest = [this] {
        QFile f(Database_());
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5)
                                           : QByteArray();
    };
    const QByteArray before = digest();
    const struct {
        const char* Road;
        std::function<QString()> Run;
    } roads[] = {
        { "Enter",
            [this] {
                if (!OpenCompanyList())
                    return QStringLiteral("the list did not open");
                frmCompanyMaster& f = Forms::Get<frmCompanyMaster>();
                dialogs->Clear();
                dialogs->AgreeToEverything(true); // the update question, were it asked
                f.EnterCompany();
                dialogs->AgreeToEverything(false);
                EXPECT_FALSE(State().CompanyConnection.IsOpen());
                // One box, no question before it.
                EXPECT_EQ(dialogs->History().size(), 1u);
                const QString told = dialogs->LastMessage().Text;
                EXPECT_TRUE(told.startsWith(
                    QStringLiteral("The Company Database Is Damaged...\nCompany: ALPHA TEXTILES\n")))
                    << told.toStdString();
                EXPECT_TRUE(told.contains(QStringLiteral("it was neither updated nor opened")));
                EXPECT_TRUE(told.contains(
                    QStringLiteral("A backup restores it: unzip the company's last backup into ")
                    + Paths::CompanyFolder(QStringLiteral("ALPHA"))));
                EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
                return told;
            } },
        { "New Update", [] { return CompanyListMaintenance::NewUpdate(QStringLiteral("ALPHA"), {}, {}); } },
        { "Update before opening",
            [] { return CompanyListMaintenance::UpdateBeforeOpening(QStringLiteral("ALPHA")); } },
        { "Read as another company",
            [] {
                try {
                    OtherCompanyRights::ReadyDatabase(QStringLiteral("ALPHA"));
                } catch (const CompanyRefused& e) {
                    return e.Reason();
                }
                return QString();
            } },
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Road);
        const QString said = road.Run();
        EXPECT_TRUE(said.contains(QStringLiteral("Damaged"), Qt::CaseInsensitive)) << said.toStdString();
        EXPECT_EQ(digest(), before);
        EXPECT_EQ(
            Database::Open(Database_(), Database::Mode::ReadOnly).UserVersion(), TemplateSchemaVersion() - 1);
    }
}

// Progress that answers as the user does: `answer` is asked at each step with the steps asked
// before it.
class ScriptedProgress {
public:
    explicit ScriptedProgress(std::function<bool(int)> answer)
    {
        WorkProgress::SetStarter([this, answer](const WorkProgress::Work& work) {
            works.push_back(work);
            return std::make_unique<Run>(answer, steps);
        });
    }
    ~ScriptedProgress() { WorkProgress::SetStarter(nullptr); }
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;

    std::vector<WorkProgress::Work> works;
    int steps = 0;

private:
    struct Run : WorkProgress::Run {
        Run(std::function<bool(int)> answer, int& steps)
            : answer_(std::move(answer))
            , steps_(steps)
        {
        }
        bool Advance(int, int) override { return answer_(steps_++); }
        std::function<bool(int)> answer_;
        int& steps_;
    };
};

// The opening's check of the whole file runs on a thread of its own: while it cannot end
// (another workstation holds the file), the window's thread goes on under its progress, which
// keys typed ahead do not stop; it ends once the lock goes.
TEST_F(ListMaintenance, TheOpeningsCheckLeavesTheWindowAnswering)
{
    HeldDatabase elsewhere(Database_());
    const ScriptedProgress progress([&](int step) {
        if (step == 5)
            elsewhere.Release();
        return true;
    });
    QString fault;
    EXPECT_EQ(CompanyOpening::CheckFile(Database_(), CompanyOpening::CheckShownAfterMs, &fault), true);
    EXPECT_GT(progress.steps, 5);
    ASSERT_EQ(progress.works.size(), 1u);
    EXPECT_EQ(progress.works.front().Caption, QStringLiteral("Checking The Company Database"));
    EXPECT_TRUE(progress.works.front().StoppedByEscOnly);
}

// A check the user stops leaves the company unopened, and nothing is written into it; opened
// again, it opens as usual.
TEST_F(ListMaintenance, AStoppedCheckLeavesTheCompanyUnopenedAndUnwritten)
{
    State().Company.AccessRight = CompanyRights::Level::Administrator;
    const auto stored = [this] {
        QFile f(Database_());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = stored();
    {
        const ScriptedProgress stopped([](int) { return false; });
        EXPECT_EQ(CompanyOpening::OpenCompany(QStringLiteral("ALPHA"), 0).Check,
            CompanyOpening::Integrity::Stopped);
    }
    CompanyOpening::CloseCompany();
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(QDir(Paths::CompanyFolder(QStringLiteral("ALPHA")) + QStringLiteral("/inuse"))
                    .entryList(QDir::Files)
                    .isEmpty());
    EXPECT_EQ(CompanyOpening::OpenCompany(QStringLiteral("ALPHA")).Check, CompanyOpening::Integrity::Intact);
}

// A company folder that may be read but not written: the opening says that, not that the
// company is missing.
TEST_F(ListMaintenance, AReadOnlyCompanyFolderIsToldAsSuchAtOpening)
{
    ASSERT_TRUE(OpenCompanyList());
    frmCompanyMaster& f = Forms::Get<frmCompanyMaster>();
    dialogs->Clear();
    {
        const ReadOnlyFolder readOnly(Paths::CompanyFolder(QStringLiteral("ALPHA")), ProgramFolder());
        f.EnterCompany();
    }
    ASSERT_EQ(dialogs->Texts().size(), 1);
    const QString told = dialogs->LastMessage().Text;
    EXPECT_TRUE(told.startsWith(QStringLiteral(
        "The Company Was Not Opened: The Company Folder Cannot Be Written...\nCompany: ALPHA TEXTILES\n")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("missing")));
    EXPECT_FALSE(State().CompanyConnection.IsOpen());
}

// The whole program folder read-only: the start says so, once, and stops; no data source message
// and no words of the database.
TEST_F(ListMaintenance, AReadOnlyProgramFolderIsToldAtStart)
{
    State().CompanyListConnection.Close();
    dialogs->Clear();
    {
        const ReadOnlyFolder readOnly(ProgramFolder());
        EXPECT_FALSE(OpenCompanyList());
    }
    ASSERT_EQ(dialogs->Texts().size(), 1) << dialogs->Texts().join(u'|').toStdString();
    const QString told = dialogs->LastMessage().Text;
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("The Program Folder Cannot Be Written...\n") + ProgramFolder()))
        << told.toStdString();
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    // Once it may be written, the program starts.
    dialogs->Clear();
    EXPECT_TRUE(OpenCompanyList());
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
}

} // namespace

namespace {

TEST(ProgramIcon, OurOwnInEverySizeAndNamedByTheDesktopEntry)
{
    const QIcon icon = AppIcon();
    for (int size : { 16, 32, 48, 256 }) {
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.width(), size);
        // Drawn: the middle is opaque, the corners of the rounded tile are not.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 255) << size;
    }
    QFile entry(SourceFolder() + QStringLiteral("/shipped/takabooks.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    for (const char* line : { "Type=Application", "Name=TakaBooks", "Exec=takabooks", "Icon=takabooks" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(line) + u'\n')) << line;
}

} // namespace

namespace {

class SplashTest : public ProgramFolderTest { };

TEST_F(SplashTest, OnlyTheBarShowsAndItIsGoneBeforeTheListOpens)
{
    bool shownWhileOpening = true;
    frmWelcome* splash = nullptr;
    frmWelcome welcome([&] {
        shownWhileOpening = splash->isVisible();
        return true;
    });
    splash = &welcome;
    welcome.Timer2->stop();
    welcome.show();
    // Nothing of the window is transparent: without a compositing desktop that would be black.
    EXPECT_FALSE(welcome.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(welcome.ProgressBar1->geometry(), welcome.rect());
    for (int tick = 0; tick < 18; ++tick)
        welcome.Tick();
    // A box the opening shows is not covered by the splash.
    EXPECT_FALSE(shownWhileOpening);
    EXPECT_FALSE(welcome.isVisible());
}

} // namespace
