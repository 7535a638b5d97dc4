#include "db/DatabaseFaults.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/DatabaseCopy.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"

#include "InjectedFaults.h"
#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {

class Faults : public CompanyTest {
protected:
    static QString LogText()
    {
        QFile f(Log::FilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The error the step throws.
    static std::optional<DbError> Caught(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const DbError& e) {
            return e;
        }
        return std::nullopt;
    }
    // The step's error as the user is told it, while the fault stands.
    struct Told {
        QString Text;
        MsgIcon Icon = MsgIcon::None;
    };
    static std::optional<Told> Telling(const std::function<void()>& step)
    {
        const std::optional<DbError> e = Caught(step);
        if (!e)
            return std::nullopt;
        return Told { DatabaseFaults::Told(*e, DatabaseFaults::EntryNotSaved), DatabaseFaults::IconFor(*e) };
    }
    void SaveNarration(const QString& name) const
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        Db().Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES "
                                    "((SELECT ifnull(max(Code), 0) + 1 FROM tbl_NarrationMaster), ?)"),
            name);
        tx.Commit();
    }
};

// Each fault the machine makes, met by a save: the user reads what was not done and why in the
// program's words, with the company and what to do; SQLite's own text and the statement go to
// the log, never to the box.
TEST_F(Faults, EachFaultOfASaveIsToldInWordsAndItsDetailLogged)
{
    const QString folder = Paths::CompanyFolder(QString::fromLatin1(Folder));
    const QString big(3000, u'x');
    struct Case {
        const char* Name;
        std::function<std::optional<Told>()> Fail;
        const char* FirstLine;
        const char* SqliteText;
        const char* Advice;
    };
    const Case cases[] = {
        { "disk full",
            [&] {
                FillDisk(Db());
                auto told = Telling([&] {
                    for (int i = 0; i < 50; ++i)
                        SaveNarration(big);
                });
                EmptyDisk(Db());
                return told;
            },
            "The Entry Was Not Saved: The Disk Is Full...", "database or disk is full",
            "Make room on the disk of" },
        { "folder read-only",
            [&] {
                const ReadOnlyFolder readOnly(folder, ProgramFolder());
                return Telling([&] { SaveNarration(QStringLiteral("A")); });
            },
            "The Entry Was Not Saved: The Company Folder Cannot Be Written...", nullptr,
            "This program may not write in" },
        { "folder removed while open and put back",
            [&] {
                // Put back from a copy, as a restore does: a file of the same name, not the one open.
                const QString kept = ProgramFolder() + QStringLiteral("/kept.Zorb");
                EXPECT_TRUE(QFile::copy(State().DatabasePath, kept));
                EXPECT_TRUE(QDir(folder).removeRecursively());
                EXPECT_TRUE(QDir().mkpath(folder));
                EXPECT_TRUE(QFile::rename(kept, State().DatabasePath));
                return Telling([&] { SaveNarration(QStringLiteral("A")); });
            },
            "The Entry Was Not Saved: The Company Database Was Replaced...", "readonly database",
            "close the company (Companys > Change Companys) and open it again" },
        { "folder removed while open",
            [&] {
                // The journal goes with the folder: the next write cannot make one.
                EXPECT_TRUE(QDir(folder).removeRecursively());
                return Telling([&] { SaveNarration(QStringLiteral("A")); });
            },
            "The Entry Was Not Saved: The Company Database Is Missing...",
            "attempt to write a readonly database", "is not there any more" },
        { "damaged page",
            [&] {
                // The company made again where the last case removed it, then a page of it spoilt.
                State().CompanyConnection.Close();
                QDir(folder).removeRecursively();
                EXPECT_EQ(CompanyFiles::CreateCompanyFolder(QString::fromLatin1(Folder)), QString());
                DamageTable(State().DatabasePath, QStringLiteral("tbl_NarrationMaster"));
                State().CompanyConnection = Database::Open(State().DatabasePath);
                return Telling([&] { SaveNarration(QStringLiteral("B")); });
            },
            "The Entry Was Not Saved: The Company Database Is Damaged...", "database disk image is malformed",
            "A backup restores it" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(Log::FilePath());
        const std::optional<Told> shown = c.Fail();
        ASSERT_TRUE(shown.has_value());
        const QString& told = shown->Text;
        const QStringList lines = told.split(u'\n');
        EXPECT_EQ(lines.value(0), QString::fromUtf8(c.FirstLine)) << told.toStdString();
        EXPECT_EQ(lines.value(1), QStringLiteral("Company: TEST COMPANY"));
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.Advice))) << told.toStdString();
        EXPECT_EQ(lines.last(), QStringLiteral("The details are written in %1.").arg(Log::FilePath()));
        EXPECT_EQ(shown->Icon, MsgIcon::Critical);
        // SQLite's words and the statement are for the log.
        EXPECT_FALSE(told.contains(QStringLiteral("INSERT"))) << told.toStdString();
        const QString log = LogText();
        EXPECT_TRUE(log.contains(QStringLiteral("The Entry Was Not Saved: TEST COMPANY")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("INSERT INTO tbl_NarrationMaster"))) << log.toStdString();
        if (c.SqliteText) {
            EXPECT_FALSE(told.contains(QString::fromUtf8(c.SqliteText))) << told.toStdString();
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.SqliteText))) << log.toStdString();
        }
    }
}

// A busy database, a write refused with "Read" access and a refusal the program raised in its
// own words are no faults: their one text each, nothing logged.
TEST_F(Faults, NoFaultKeepsItsOneTextAndLogsNothing)
{
    std::optional<DbError> busy;
    {
        HeldDatabase elsewhere(State().DatabasePath);
        Db().SetBusyTimeout(10);
        busy = Caught([&] { SaveNarration(QStringLiteral("A")); });
    }
    State().Company.AccessRight = CompanyRights::Level::Read;
    const std::optional<DbError> refused = Caught([&] { SaveNarration(QStringLiteral("A")); });
    ASSERT_TRUE(busy && refused);
    QFile::remove(Log::FilePath());
    EXPECT_EQ(DatabaseFaults::Told(*busy, DatabaseFaults::EntryNotSaved),
        QStringLiteral("Company Database Is Busy. Please Retry..."));
    EXPECT_EQ(DatabaseFaults::Told(*refused, DatabaseFaults::EntryNotSaved), ReadOnlyRefusal);
    EXPECT_EQ(DatabaseFaults::IconFor(*busy), MsgIcon::Information);
    EXPECT_EQ(DatabaseFaults::IconFor(*refused), MsgIcon::Information);
    const DbError own(0, QStringLiteral("This Folder Name Already Exists..."));
    EXPECT_EQ(DatabaseFaults::Told(own, DatabaseFaults::WorkNotDone), own.Message());
    EXPECT_EQ(DatabaseFaults::Why(own, DatabaseFaults::WorkNotDone), own.Message());
    EXPECT_EQ(DatabaseFaults::Told(RecordChangedError(), DatabaseFaults::EntryNotUpdated),
        RecordChangedError::Text);
    EXPECT_FALSE(QFile::exists(Log::FilePath()));
}

// The company list in the program folder is named as such, and a file being written elsewhere
// (a copy, a backup) as a file; the company it belongs to is named when given.
TEST_F(Faults, TheSubjectFollowsTheFile)
{
    const DbError list(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed"),
        Paths::CompanyListDatabase(), QStringLiteral("SELECT 1"));
    EXPECT_TRUE(
        DatabaseFaults::Told(list, DatabaseFaults::CompanyListNotOpened)
            .startsWith(QStringLiteral("The Company List Was Not Opened: The Company List Is Damaged...\n")));
    const DbError other(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed"),
        ProgramFolder() + QStringLiteral("/LASTYEAR/DATA.Zorb"), QString());
    EXPECT_TRUE(DatabaseFaults::Told(other, DatabaseFaults::ReportNotMade)
                    .startsWith(QStringLiteral("The Report Was Not Made: The Company Database Is Damaged...\n"
                                               "Company: LASTYEAR\n")));
    EXPECT_TRUE(DatabaseFaults::Told(other, DatabaseFaults::ReportNotMade, QStringLiteral("SHAH 2025"))
                    .contains(QStringLiteral("\nCompany: SHAH 2025\n")));
    const DbError copy(SQLITE_FULL, QStringLiteral("database or disk is full"),
        TempPath(QStringLiteral("copy.Zorb")), QString());
    EXPECT_EQ(DatabaseFaults::SubjectOf(copy), DatabaseFaults::Subject::File);
    EXPECT_TRUE(DatabaseFaults::Told(copy, QStringLiteral("The Backup Was Not Made"))
                    .startsWith(QStringLiteral(
                        "The Backup Was Not Made: The Disk Is Full...\nCompany: TEST COMPANY\n")));
    // A short reason for a line of a list, logged the same.
    QFile::remove(Log::FilePath());
    EXPECT_EQ(DatabaseFaults::Why(other, DatabaseFaults::ReportNotMade),
        QStringLiteral("The Company Database Is Damaged..."));
    EXPECT_TRUE(LogText().contains(QStringLiteral("database disk image is malformed")));
}

// A fault told once its job has removed its work folder (a year end that found the disk full)
// points at the nearest folder still there, not at the folder gone.
TEST_F(Faults, AWorkFolderGoneIsNotPointedAt)
{
    const QString work = ProgramFolder() + QStringLiteral("/vm-7-t1.yearend");
    ASSERT_FALSE(QFileInfo::exists(work));
    const struct {
        const char* Step;
        DbError Error;
        const char* Advice;
    } cases[] = {
        { "the copy",
            DbError(SQLITE_FULL, QStringLiteral("database or disk is full"),
                work + QStringLiteral("/DATA.Zorb.part"), QString(), ENOSPC),
            "Make room on the disk of " },
        { "the new year's rows",
            DbError(SQLITE_IOERR_WRITE, QStringLiteral("disk I/O error"), work + QStringLiteral("/DATA.Zorb"),
                QString(), ENOSPC),
            "Make room on the disk of " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        const QString told = DatabaseFaults::Told(
            c.Error, QStringLiteral("The Year End Was Not Made"), QStringLiteral("TEST COMPANY"));
        EXPECT_TRUE(told.startsWith(
            QStringLiteral("The Year End Was Not Made: The Disk Is Full...\nCompany: TEST COMPANY\n")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(
            QString::fromLatin1(c.Advice) + ProgramFolder() + QStringLiteral(", then try again.")))
            << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral(".yearend"))) << told.toStdString();
    }
}

// The company a fault is told against is the one handed in: a copy being written, or an error
// met without a file, names that company and checks its file, whatever the program has open.
TEST_F(Faults, TheOpenCompanyIsTheOneHandedIn)
{
    const DbError copy(SQLITE_FULL, QStringLiteral("database or disk is full"),
        TempPath(QStringLiteral("copy.Zorb")), QString());
    const DatabaseFaults::OpenCompany elsewhere { ProgramFolder() + QStringLiteral("/SHAH/DATA.Zorb"),
        QStringLiteral("SHAH 2025") };
    EXPECT_TRUE(DatabaseFaults::Told(copy, QStringLiteral("The Backup Was Not Made"), {}, elsewhere)
                    .startsWith(QStringLiteral(
                        "The Backup Was Not Made: The Disk Is Full...\nCompany: SHAH 2025\n")));
    // None open: no company is named.
    EXPECT_FALSE(DatabaseFaults::Told(copy, QStringLiteral("The Backup Was Not Made"), {}, {})
                     .contains(QStringLiteral("Company:")));
    // No file in the error: the handed company's file is the one looked at; it is not there.
    const DbError unplaced(SQLITE_IOERR, QStringLiteral("disk I/O error"));
    EXPECT_EQ(DatabaseFaults::CauseOf(unplaced, elsewhere), DatabaseFaults::Cause::Missing);
    EXPECT_EQ(DatabaseFaults::Why(unplaced, DatabaseFaults::ListNotRead, {}, elsewhere),
        QStringLiteral("The Company Database Is Missing..."));
    EXPECT_EQ(DatabaseFaults::CauseOf(unplaced, {}), DatabaseFaults::Cause::DiskFault);
    // Left out, it is the program's open company.
    EXPECT_EQ(DatabaseFaults::OpenNow().Name, QStringLiteral("TEST COMPANY"));
    EXPECT_EQ(DatabaseFaults::CauseOf(unplaced), DatabaseFaults::Cause::DiskFault);
}

// A copy of the company into a folder that may not be written (a backup, the year end's work
// copy): the folder is named as what cannot be written, not the company.
TEST_F(Faults, ACopyIntoAFolderThatMayNotBeWrittenNamesTheFolder)
{
    const QString folder = TempPath(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const ReadOnlyFolder readOnly(folder, ProgramFolder());
    const std::optional<DbError> e
        = Caught([&] { DatabaseCopy::Copy(Db(), folder + QStringLiteral("/copy.Zorb")); });
    ASSERT_TRUE(e.has_value());
    const QString told = DatabaseFaults::Told(*e, QStringLiteral("The Backup Was Not Made"));
    EXPECT_TRUE(told.startsWith(QStringLiteral("The Backup Was Not Made: The Folder Cannot Be Written...\n"
                                               "Company: TEST COMPANY\nThis program may not write in ")
        + folder))
        << told.toStdString();
}

// A log that cannot be written is not pointed at.
TEST_F(Faults, ALogThatCannotBeWrittenIsNotPointedAt)
{
    std::optional<DbError> e;
    {
        const ReadOnlyFolder readOnly(ProgramFolder());
        e = Caught([&] { SaveNarration(QStringLiteral("A")); });
        ASSERT_TRUE(e.has_value());
        const QString told = DatabaseFaults::Told(*e, DatabaseFaults::EntryNotSaved);
        EXPECT_TRUE(told.startsWith(
            QStringLiteral("The Entry Was Not Saved: The Company Folder Cannot Be Written...")))
            << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("takabooks.log"))) << told.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Log::FilePath()));
}

// A company busy at another workstation is a passing state: its box goes by itself once the
// company can be read again. A fault that stays (a full disk) keeps its box until it is answered.
TEST_F(Faults, ABusyCompanysBoxGoesByItselfOnceItCanBeReadAgain)
{
    Db().SetBusyTimeout(20);
    auto held = std::make_unique<HeldDatabase>(Db().Path());
    const std::optional<DbError> busy
        = Caught([&] { Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")); });
    ASSERT_TRUE(busy && busy->IsBusy());
    const MessageRequest box = DatabaseFaults::BoxFor(*busy, BusyRefusal, QStringLiteral("Narration Master"));
    EXPECT_EQ(box.Title, QStringLiteral("Narration Master"));
    EXPECT_EQ(box.Icon, MsgIcon::Information);
    ASSERT_TRUE(box.GoesWhen);
    EXPECT_FALSE(box.GoesWhen());
    EXPECT_FALSE(DatabaseFaults::Passed(*busy));
    held.reset();
    EXPECT_TRUE(box.GoesWhen());
    EXPECT_TRUE(DatabaseFaults::Passed(*busy));
    Db().SetBusyTimeout(Database::BusyTimeoutMs);

    FillDisk(Db());
    const std::optional<DbError> full = Caught([&] {
        for (int i = 0; i < 50; ++i)
            SaveNarration(QString(3000, u'x'));
    });
    EmptyDisk(Db());
    ASSERT_TRUE(full);
    EXPECT_FALSE(DatabaseFaults::BoxFor(*full, QStringLiteral("full"), QString()).GoesWhen);
    EXPECT_FALSE(DatabaseFaults::Passed(*full));
}

} // namespace
