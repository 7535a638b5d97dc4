#include "db/CompanyMaintenance.h"
#include "TestFolders.h"
#include "db/CompanyFiles.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "db/SchemaVersion.h"
#include "platform/PartFile.h"
#include "platform/Paths.h"

#include "InjectedFaults.h"
#include "TestFixtures.h"
#include "Waits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <ctime>
#include <memory>
#include <utime.h>

namespace {

class Maintenance : public CompanyTest {
protected:
    QString Folder() const { return Paths::CompanyFolder(QStringLiteral("TEST")); }
    QString Dump(const Database& db)
    {
        // Every row of every table, in a stable order: "identical in content".
        QString out;
        Statement tables = db.Query(
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"));
        QStringList names;
        while (tables.Step())
            names << tables.GetText(QStringLiteral("name"));
        for (const QString& t : names) {
            Statement rows = db.Prepare(QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(t));
            out += t + u'\n';
            while (rows.Step())
                for (int c = 0; c < rows.ColumnCount(); ++c)
                    out += rows.Column(c).ToText() + u'|';
            out += u'\n';
        }
        return out;
    }
    QByteArray Hash(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

TEST_F(Maintenance, TheZipBackupUnzipsToTheSameCompany)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'BEING SALE')"));
    QTemporaryDir chosen;
    const auto result = CompanyMaintenance::ZipBackup(QStringLiteral("TEST"), chosen.path(), 1);
    ASSERT_EQ(result.Error, QString());
    EXPECT_EQ(result.Path, chosen.filePath(QStringLiteral("TEST.1.Zip")));
    QTemporaryDir out;
    QProcess unzip;
    unzip.start(
        QStringLiteral("unzip"), { QStringLiteral("-o"), result.Path, QStringLiteral("-d"), out.path() });
    ASSERT_TRUE(unzip.waitForFinished(Wait::Ms(30000)));
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList { QStringLiteral("TEST") });
    Database restored = Database::Open(out.filePath(QStringLiteral("TEST")), Database::Mode::ReadOnly);
    Database original = Database::Open(State().DatabasePath, Database::Mode::ReadOnly);
    EXPECT_EQ(Dump(restored), Dump(original));
    EXPECT_EQ(restored.Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster")).ToText(),
        QStringLiteral("BEING SALE"));
}

TEST_F(Maintenance, CompactionAndUpgradeWaitForOtherPrograms)
{
    QDir().mkpath(Folder() + QStringLiteral("/inuse"));
    QFile marker(Folder() + QStringLiteral("/inuse/otherhost-4242"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_NE(CompanyMaintenance::Compact(Folder()), QString());
    EXPECT_NE(CompanyMaintenance::UpgradeCompany(Folder()), QString());
    // The backup still runs, without compaction.
    QTemporaryDir chosen;
    const auto result = CompanyMaintenance::ZipBackup(QStringLiteral("TEST"), chosen.path(), 3);
    EXPECT_EQ(result.Error, QString());
    EXPECT_FALSE(result.Compacted);
    // Our own marker does not count, nor one of this machine whose program is gone.
    PresenceMarker::Create(Folder());
    ASSERT_TRUE(PresenceMarker::Clear(Folder(), QStringLiteral("otherhost-4242")));
    QFile stale(Folder() + QStringLiteral("/inuse/") + PresenceMarker::OwnName().section(u'-', 0, 0)
        + QStringLiteral("-999999999-t0000abcd"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_EQ(CompanyMaintenance::Compact(Folder()), QString());
    EXPECT_FALSE(stale.exists());
}

// Another program writing into the company without pause.
// The exit copy's check runs on a thread of its own: held up by a lock on the copy, the progress
// is told on meanwhile (the screen keeps painting), and the check ends once the lock goes.
TEST_F(Maintenance, TheExitCopyIsCheckedWhileTheProgressGoesOn)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("exit.ZorbBKP"));
    std::unique_ptr<HeldDatabase> held;
    int toldWhileHeld = 0;
    CompanyMaintenance::ExitCopy(
        Db(), target,
        [&](int percent) {
            if (percent == 100 && !held && toldWhileHeld == 0 && QFile::exists(target))
                held = std::make_unique<HeldDatabase>(target);
            else if (held && ++toldWhileHeld == 5)
                held.reset();
            return true;
        },
        Wait::Ms(Wait::DefaultMs));
    EXPECT_EQ(toldWhileHeld, 5);
    EXPECT_TRUE(QFile::exists(target));
}

class Writer {
public:
    explicit Writer(const QString& database)
    {
        process_.start(TestProgram(QStringLiteral("../tools/db_writer")), { database, QStringLiteral("1") });
        EXPECT_TRUE(process_.waitForReadyRead(Wait::Ms(10000)));
    }
    ~Writer()
    {
        process_.kill();
        process_.waitForFinished(Wait::Ms(10000));
    }
    bool Running() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
};

TEST_F(Maintenance, BackupsFinishWhileAnotherProgramWrites)
{
    // Some 16 MB, so that a copy in pieces meets many of the other program's commits.
    Db().ExecScript(
        QStringLiteral("CREATE TABLE filler (b BLOB);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)"
                       "INSERT INTO filler SELECT randomblob(4000) FROM n;"));
    Writer writer(State().DatabasePath);
    // The exit backup's copy through the open connection: it never starts again.
    std::vector<int> told;
    const QString copy = TempPath(QStringLiteral("copy.Zorb"));
    DatabaseCopy::Copy(Db(), copy, [&told](int p) {
        told.push_back(p);
        return true;
    });
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 100);
    {
        Database db = Database::Open(copy, Database::Mode::ReadOnly);
        EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA integrity_check")).ToText(), QStringLiteral("ok"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM filler")).ToInt(), 4000);
    }
    // The zip backup of a company another program works in (it skips compaction then).
    PresenceMarker::Create(Folder());
    QDir().mkpath(Folder() + QStringLiteral("/inuse"));
    QFile marker(Folder() + QStringLiteral("/inuse/otherhost-4242"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    QTemporaryDir chosen;
    told.clear();
    const auto result
        = CompanyMaintenance::ZipBackup(QStringLiteral("TEST"), chosen.path(), 1, [&told](int p) {
              told.push_back(p);
              return true;
          });
    EXPECT_EQ(result.Error, QString());
    EXPECT_TRUE(QFileInfo::exists(result.Path));
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 100);
    // The other program was never stopped by it.
    EXPECT_TRUE(writer.Running());
}

TEST_F(Maintenance, AStoppedOrFailedBackupLeavesNothingInTheChosenFolder)
{
    QTemporaryDir chosen;
    // Stopped in each part of the work: compaction, copy, zip and the copy into the folder.
    for (int stopAt : { 0, 25, 50, 95 }) {
        const auto result = CompanyMaintenance::ZipBackup(
            QStringLiteral("TEST"), chosen.path(), 1, [stopAt](int p) { return p < stopAt || stopAt < 0; });
        EXPECT_TRUE(result.Stopped) << stopAt;
        EXPECT_EQ(
            QDir(chosen.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList())
            << stopAt;
    }
    // The backup's name is taken by a folder: the zip cannot be put there, and its part goes.
    QDir(chosen.path()).mkdir(QStringLiteral("TEST.2.Zip"));
    const auto failed = CompanyMaintenance::ZipBackup(QStringLiteral("TEST"), chosen.path(), 2);
    EXPECT_NE(failed.Error, QString());
    EXPECT_EQ(QDir(chosen.path()).entryList(QDir::Files), QStringList());
    // The database is whole after all of it.
    EXPECT_EQ(Db().Scalar(QStringLiteral("PRAGMA integrity_check")).ToText(), QStringLiteral("ok"));
}

// A part is left once no program holds it and nobody has written it for a while; one just made may
// be another program's at work, and stays.
TEST_F(Maintenance, ThePartOfAKilledBackupGoesAtTheNextBackupThere)
{
    QTemporaryDir chosen;
    const QStringList left { "TEST.1.Zip.part", "TEST.2.Zip.part.Ab12Cd", "TEST.10.Zip.part",
        "TEST.4.Zip.part-Ab12Cd" };
    const QStringList others { "TESTX.1.Zip.part", "OTHER.1.Zip.part", "TEST.1.Zip", "TEST.notes" };
    const time_t then = ::time(nullptr) - 2 * PartFile::LeftAfterSeconds;
    const struct utimbuf old {
        then, then
    };
    for (const QString& name : left + others) {
        QFile f(chosen.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_EQ(::utime(QFile::encodeName(f.fileName()).constData(), &old), 0);
    }
    QFile atWork(chosen.filePath(QStringLiteral("TEST.5.Zip.part-Xy98Zw")));
    ASSERT_TRUE(atWork.open(QIODevice::WriteOnly));
    atWork.close();
    const auto result = CompanyMaintenance::ZipBackup(QStringLiteral("TEST"), chosen.path(), 3);
    ASSERT_EQ(result.Error, QString());
    QStringList expected = others;
    expected << QStringLiteral("TEST.3.Zip") << atWork.fileName().section(u'/', -1);
    expected.sort();
    EXPECT_EQ(QDir(chosen.path()).entryList(QDir::Files, QDir::Name), expected);
}

class Upgrade : public ProgramFolderTest {
protected:
    // A company made from an older template: one table and one column missing, and its own rows.
    QString OldCompany(const QString& folder = QStringLiteral("OLD"))
    {
        EXPECT_EQ(CompanyFiles::CreateCompanyFolder(folder), QString());
        const QString path = Paths::CompanyDatabase(folder);
        Database db = Database::Open(path);
        db.ExecScript(QStringLiteral("DROP TABLE tbl_Month;"
                                     "ALTER TABLE tbl_AccountMaster DROP COLUMN Remarks;"
                                     "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES "
                                     "(101, 'SHAH TEXTILES', 'CASH', -25000);"
                                     "PRAGMA user_version = 0;"));
        return path;
    }
};

TEST_F(Upgrade, AddsWhatTheCompanyLacksAndKeepsEveryRow)
{
    const QString path = OldCompany();
    QStringList steps;
    ASSERT_EQ(CompanyMaintenance::Upgrade(path, [&](const QString& t) { steps << t; }), QString());
    Database db = Database::Open(path);
    EXPECT_EQ(db.UserVersion(), TemplateSchemaVersion());
    EXPECT_FALSE(CompanyMaintenance::NeedsUpgrade(db));
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_Month")).ToInt(), 12); // with the template's rows
    EXPECT_TRUE(db.TableColumns(QStringLiteral("tbl_AccountMaster")).contains(QStringLiteral("Remarks")));
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT OpBal FROM tbl_AccountMaster WHERE Code = 101")).ToInt(), -25000);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt(), 7);
    // The added text column ignores case like every other.
    db.Execute(QStringLiteral("UPDATE tbl_AccountMaster SET Remarks = 'Abc' WHERE Code = 101"));
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Remarks = 'ABC'")).ToInt(), 1);
    EXPECT_TRUE(steps.contains(QStringLiteral("tbl_Month")));
    // A second upgrade changes nothing.
    const QString before
        = db.Scalar(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master")).ToText();
    db.Close();
    ASSERT_EQ(CompanyMaintenance::Upgrade(path), QString());
    Database again = Database::Open(path);
    EXPECT_EQ(
        again.Scalar(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master")).ToText(), before);
}

TEST_F(Upgrade, AFailureHalfWayLeavesTheCompanyAsItWas)
{
    const QString path = OldCompany();
    {
        // Something in the company that the template's table cannot be created over.
        Database db = Database::Open(path);
        db.ExecScript(QStringLiteral("CREATE VIEW tbl_Month AS SELECT 1 AS MonthNo;"));
    }
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString error = CompanyMaintenance::Upgrade(path);
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    Database db = Database::Open(path);
    EXPECT_EQ(db.UserVersion(), 0);
    EXPECT_FALSE(db.TableColumns(QStringLiteral("tbl_AccountMaster")).contains(QStringLiteral("Remarks")));
}

// Two programs update the structure of two companies at the same moment (two workstations of one
// installation, or a start finishing what a killed one left while another program updates): the
// shipped template both read stays open to the other. An update in progress elsewhere never makes
// this one wait or fail, and this one leaves the template free for the next while it runs.
TEST_F(Upgrade, TwoProgramsUpdateAtOnceEachOnlyReadingTheTemplate)
{
    QTemporaryDir install;
    ASSERT_TRUE(install.isValid());
    const QString shipped = Paths::TemplateDatabase();
    ASSERT_TRUE(QFile::copy(shipped, install.filePath(QStringLiteral("DATA.Zorb"))));
    QFile(install.filePath(QStringLiteral("DATA.Zorb")))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray oldInstall = qgetenv("TAKABOOKS_INSTALL");
    const bool hadInstall = qEnvironmentVariableIsSet("TAKABOOKS_INSTALL");
    qputenv("TAKABOOKS_INSTALL", install.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] {
        if (hadInstall)
            qputenv("TAKABOOKS_INSTALL", oldInstall);
        else
            qunsetenv("TAKABOOKS_INSTALL");
    });
    const QString path = OldCompany();
    // Another program's update holds the template as a write would, all through its transaction.
    {
        Database elsewhere = Database::Open(Paths::TemplateDatabase());
        elsewhere.ExecScript(QStringLiteral("BEGIN IMMEDIATE"));
        EXPECT_EQ(CompanyMaintenance::Upgrade(path).toStdString(), "");
        elsewhere.ExecScript(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(Database::Open(path).UserVersion(), TemplateSchemaVersion());
    // And this update, at every step, leaves the template to another program's.
    const QString again = OldCompany(QStringLiteral("OLDER"));
    QStringList refused;
    int steps = 0;
    ASSERT_EQ(CompanyMaintenance::Upgrade(again,
                  [&](const QString& step) {
                      ++steps;
                      Database next = Database::Open(Paths::TemplateDatabase());
                      next.SetBusyTimeout(0);
                      try {
                          next.ExecScript(QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;"));
                      } catch (const DbError&) {
                          refused << step;
                      }
                  }),
        QString());
    EXPECT_GT(steps, 0);
    EXPECT_EQ(refused.join(u' ').toStdString(), "");
}

TEST(ExitBackup, FileNameOfFolderDayMonthAndTime)
{
    EXPECT_EQ(CompanyMaintenance::ExitBackupFileName(
                  QStringLiteral("ABC"), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))),
        QStringLiteral("ABC0503140709.ZorbBKP"));
}

} // namespace
