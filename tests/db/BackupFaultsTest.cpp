#include "db/CompanyMaintenance.h"

#include "InjectedFaults.h"
#include "OwnTempFolder.h"
#include "SmallDisk.h"
#include "TestFixtures.h"
#include "TestFolders.h"
#include "Waits.h"
#include "db/CompanyListRows.h"
#include "db/ProgramState.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

namespace {

class BackupFaults : public CompanyTest {
protected:
    // Some megabytes of rows that do not compress, half of them deleted: compaction has work.
    void FillRows(int rows)
    {
        Db().ExecScript(
            QStringLiteral("CREATE TABLE filler (b BLOB);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                           "INSERT INTO filler SELECT randomblob(4000) FROM n;"
                           "DELETE FROM filler WHERE rowid % 2 = 0;")
                .arg(rows));
    }
    QString Check(const QString& path)
    {
        Database db = Database::Open(path, Database::Mode::ReadOnly);
        return db.Scalar(QStringLiteral("PRAGMA integrity_check")).ToText();
    }
    // Every file in a folder with its size, "" for none.
    static QString Files(const QString& folder)
    {
        QStringList out;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            out << QStringLiteral("%1 %2").arg(f.fileName()).arg(f.size());
        return out.join(QStringLiteral(", "));
    }
};

// A backup ended by a signal, in each of its parts, leaves no copy of the company behind: its
// work folder goes, and so does the zip it was putting into the chosen folder. One killed
// outright leaves its folder, which the next start removes.
TEST_F(BackupFaults, ASignalLeavesNoCopyOfTheCompanyBehind)
{
    FillRows(4000); // some 8 MB
    Db().ExecScript(QStringLiteral("VACUUM"));
    const struct {
        const char* Signal;
        int Percent;
    } cases[] = { { "TERM", 0 }, { "TERM", 21 }, { "HUP", 45 }, { "INT", 92 }, { "TERM", 100 } };
    auto run = [](const char* signal, int percent, const QString& chosen) {
        QProcess p;
        p.setProgram(TestProgram(QStringLiteral("zip_backupper")));
        p.setArguments(
            { QStringLiteral("TEST"), chosen, QString::number(percent), QString::fromLatin1(signal) });
        p.start();
        EXPECT_TRUE(p.waitForStarted(Wait::Ms(10000)) && p.waitForFinished(Wait::Ms(60000)));
        // Ended by the signal, as it would have been without the program's handler.
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardOutput().toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 at %2").arg(QString::fromLatin1(c.Signal)).arg(c.Percent).toStdString());
        QTemporaryDir chosen;
        OwnTempFolder temp;
        run(c.Signal, c.Percent, chosen.path());
        EXPECT_EQ(temp.Entries().join(u' ').toStdString(), "");
        // Nothing half written is left in the chosen folder; a zip made whole stays.
        const QStringList there = QDir(chosen.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_TRUE(there.isEmpty() || there == QStringList { QStringLiteral("TEST.1.Zip") })
            << there.join(u' ').toStdString();
        EXPECT_EQ(Check(State().DatabasePath), QStringLiteral("ok"));
    }

    QTemporaryDir chosen;
    OwnTempFolder temp;
    run("KILL", 21, chosen.path());
    ASSERT_EQ(temp.Entries().size(), 1);
    EXPECT_TRUE(temp.Entries().front().startsWith(QStringLiteral("takabooks-work-")));
    EXPECT_EQ(WorkFiles::RemoveLeftovers(), 1);
    EXPECT_EQ(temp.Entries().join(u' ').toStdString(), "");
}

// A backup whose number was not kept (its program killed once the zip was whole) is not
// replaced: the next backup takes a number above the zips already there.
TEST_F(BackupFaults, TheNextBackupTakesANumberAboveTheZipsThere)
{
    QTemporaryDir chosen;
    for (const char* name : { "TEST.2.Zip", "test.4.zip", "TEST.x.Zip", "TESTX.9.Zip", "TEST.7.Zip.part" }) {
        QFile f(chosen.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    EXPECT_EQ(CompanyMaintenance::NextBackupNumber(QStringLiteral("TEST"), chosen.path(), 0), 5);
    EXPECT_EQ(CompanyMaintenance::NextBackupNumber(QStringLiteral("TEST"), chosen.path(), 6), 7);
    EXPECT_EQ(CompanyMaintenance::NextBackupNumber(QStringLiteral("OTHER"), chosen.path(), 0), 1);

    // The open company's backup, offered before the operations that cannot be undone.
    const auto result = CompanyMaintenance::BackupOpenCompany(
        State().CompanyListConnection, State().Company.CompanyFolderName, chosen.path());
    ASSERT_EQ(result.Error, QString());
    EXPECT_EQ(result.Path, chosen.filePath(QStringLiteral("TEST.5.Zip")));
    EXPECT_EQ(CompanyListRows(State().CompanyListConnection).LastBackupNo(QStringLiteral("TEST")), 5);
    QFile earlier(chosen.filePath(QStringLiteral("test.4.zip")));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("test.4.zip"));
}

// A damaged company is not backed up, and the backup says so in words; the database's own text
// and statement go to the log.
TEST_F(BackupFaults, TheBackupOfADamagedCompanySaysSo)
{
    const int pageSize = int(Db().Scalar(QStringLiteral("PRAGMA page_size")).ToInt());
    const int accounts = int(
        Db().Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'tbl_AccountMaster'"))
            .ToInt());
    State().CompanyConnection.Close();
    QFile::remove(State().DatabasePath + QStringLiteral("-journal"));
    QFile pristine(State().DatabasePath);
    ASSERT_TRUE(pristine.open(QIODevice::ReadOnly));
    const QByteArray whole = pristine.readAll();
    pristine.close();
    const struct {
        const char* Where;
        qint64 Offset;
    } cases[] = {
        { "a page of rows", qint64(accounts - 1) * pageSize },
        { "the list of tables", 100 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        QFile file(State().DatabasePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray damaged = whole;
        damaged.replace(int(c.Offset), 64, QByteArray(64, '\xA5'));
        file.write(damaged);
        file.close();
        QTemporaryDir chosen;
        const auto result = CompanyMaintenance::ZipBackup(QStringLiteral("TEST"), chosen.path(), 1);
        EXPECT_EQ(result.Error, CompanyMaintenance::DamagedCompanyBackup(QStringLiteral("TEST")));
        EXPECT_FALSE(result.Error.contains(QStringLiteral("SELECT"))) << result.Error.toStdString();
        EXPECT_EQ(QDir(chosen.path()).entryList(QDir::Files), QStringList());
        QFile log(Log::FilePath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains("malformed"));
    }
    EXPECT_TRUE(CompanyMaintenance::DamagedCompanyBackup(QStringLiteral("TEST"))
                    .startsWith(QStringLiteral("The database of the company TEST is damaged")));
}

// Compaction before a backup on a nearly full disk fails: it leaves the company as it was and no
// journal taking the disk's last bytes, and the backup says so (the backup itself is made).
TEST_F(BackupFaults, ACompactionThatFindsTheDiskFullLeavesNothingAndIsTold)
{
    if (SmallDisk::Inside()) {
        FillRows(300);
        State().CompanyConnection.Close();
        const QString program = SmallDisk::Folder() + QStringLiteral("/program");
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/TEST")));
        ASSERT_TRUE(QFile::copy(State().DatabasePath, program + QStringLiteral("/TEST/DATA.Zorb")));
        qputenv("TAKABOOKS_HOME", QFile::encodeName(program));
        SmallDisk::Fill(48 * 1024);
        SmallDisk::Tell(QStringLiteral("before"), Files(program + QStringLiteral("/TEST")));
        QTemporaryDir chosen;
        const auto result = CompanyMaintenance::ZipBackup(QStringLiteral("TEST"), chosen.path(), 1);
        SmallDisk::Tell(QStringLiteral("error"), result.Error);
        SmallDisk::Tell(QStringLiteral("compaction"), result.CompactionError);
        SmallDisk::Tell(
            QStringLiteral("zip"), QFileInfo::exists(result.Path) ? QStringLiteral("made") : QString());
        SmallDisk::Tell(QStringLiteral("after"), Files(program + QStringLiteral("/TEST")));
        SmallDisk::Tell(QStringLiteral("check"), Check(program + QStringLiteral("/TEST/DATA.Zorb")));
        return;
    }
    const SmallDisk::Told told = SmallDisk::Run(3072);
    if (!told.Ran)
        GTEST_SKIP() << told.Why.toStdString();
    EXPECT_EQ(told.Facts.value(QStringLiteral("error")).toStdString(), "");
    EXPECT_EQ(told.Facts.value(QStringLiteral("compaction")).toStdString(),
        "The company TEST could not be compacted before its backup: the disk is full.");
    EXPECT_EQ(told.Facts.value(QStringLiteral("zip")), QStringLiteral("made"));
    // The company folder as it was: the database alone, of the same size, no journal beside it.
    EXPECT_TRUE(told.Facts.value(QStringLiteral("before")).startsWith(QStringLiteral("DATA.Zorb ")));
    EXPECT_EQ(told.Facts.value(QStringLiteral("after")).toStdString(),
        told.Facts.value(QStringLiteral("before")).toStdString());
    EXPECT_EQ(told.Facts.value(QStringLiteral("check")), QStringLiteral("ok"));
}

// A backup that meets a full disk says so: into the chosen folder, and the exit backup's copy.
TEST_F(BackupFaults, ABackupOnAFullDiskSaysTheDiskIsFull)
{
    if (SmallDisk::Inside()) {
        FillRows(100);
        const QString chosen = SmallDisk::Folder() + QStringLiteral("/chosen");
        ASSERT_TRUE(QDir().mkpath(chosen));
        SmallDisk::Fill(16 * 1024);
        const auto zip = CompanyMaintenance::ZipBackup(QStringLiteral("TEST"), chosen, 1);
        SmallDisk::Tell(QStringLiteral("zip"), zip.Error);
        SmallDisk::Tell(QStringLiteral("zip left"), Files(chosen));
        const QString copy = chosen + QStringLiteral("/TEST0506103000.ZorbBKP");
        try {
            DatabaseCopy::Copy(Db(), copy);
            SmallDisk::Tell(QStringLiteral("copy"), QStringLiteral("made"));
        } catch (const DbError& e) {
            SmallDisk::Tell(QStringLiteral("copy"), e.Message());
        }
        SmallDisk::Tell(QStringLiteral("copy left"), Files(chosen));
        SmallDisk::Tell(QStringLiteral("folder"), chosen);
        return;
    }
    const SmallDisk::Told told = SmallDisk::Run(512);
    if (!told.Ran)
        GTEST_SKIP() << told.Why.toStdString();
    const QString chosen = told.Facts.value(QStringLiteral("folder"));
    EXPECT_EQ(told.Facts.value(QStringLiteral("zip")).toStdString(),
        QStringLiteral("The backup cannot be written as %1/TEST.1.Zip: the disk is full.")
            .arg(chosen)
            .toStdString());
    EXPECT_EQ(told.Facts.value(QStringLiteral("zip left")), QString());
    EXPECT_EQ(told.Facts.value(QStringLiteral("copy")).toStdString(),
        QStringLiteral("The copy cannot be written as %1/TEST0506103000.ZorbBKP: the disk is full.")
            .arg(chosen)
            .toStdString());
    EXPECT_EQ(told.Facts.value(QStringLiteral("copy left")), QString());
}

// A backup that cannot work in the temporary folder names the company it was making, and the
// folder, as every other refusal of a backup does.
TEST_F(BackupFaults, ABackupThatCannotWorkInTheTemporaryFolderNamesItsCompany)
{
    const QString chosen = Paths::ProgramFolder() + QStringLiteral("/chosen");
    ASSERT_TRUE(QDir().mkpath(chosen));
    const OwnTempFolder temporary;
    State().CompanyConnection.Close();
    CompanyMaintenance::ZipResult zip;
    {
        const ReadOnlyFolder shut(temporary.Path(), Paths::ProgramFolder());
        zip = CompanyMaintenance::ZipBackup(
            QStringLiteral("TEST"), chosen, 1, {}, QStringLiteral("TEST COMPANY"));
    }
    EXPECT_EQ(zip.Error,
        QStringLiteral(
            "The backup of TEST COMPANY cannot be made in the temporary folder %1: this program may not "
            "write there (no permission).")
            .arg(QDir::toNativeSeparators(temporary.Path())));
    EXPECT_EQ(Files(chosen), QString());
}

// A backup whose temporary folder fills says that the temporary folder needs room, and how much,
// without naming the work folder it made there (gone by then); nothing is left in the chosen
// folder.
TEST_F(BackupFaults, ABackupWhoseTemporaryFolderIsFullSaysItNeedsRoomThere)
{
    if (SmallDisk::Inside()) {
        FillRows(600);
        const QString chosen = Paths::ProgramFolder() + QStringLiteral("/chosen");
        ASSERT_TRUE(QDir().mkpath(chosen));
        const QString temporary = SmallDisk::Folder() + QStringLiteral("/tmp");
        ASSERT_TRUE(QDir().mkpath(temporary));
        qputenv("TMPDIR", QFile::encodeName(temporary));
        const auto zip = CompanyMaintenance::ZipBackup(QStringLiteral("TEST"), chosen, 1);
        SmallDisk::Tell(QStringLiteral("zip"), zip.Error);
        SmallDisk::Tell(QStringLiteral("left"),
            Files(chosen) + u'|'
                + QDir(temporary).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(u','));
        SmallDisk::Tell(QStringLiteral("temporary"), temporary);
        SmallDisk::Tell(QStringLiteral("size"),
            QString::number((QFileInfo(State().DatabasePath).size() + 1024 * 1024 - 1) / (1024 * 1024)));
        return;
    }
    const SmallDisk::Told told = SmallDisk::Run(1024);
    if (!told.Ran)
        GTEST_SKIP() << told.Why.toStdString();
    EXPECT_EQ(told.Facts.value(QStringLiteral("zip")).toStdString(),
        QStringLiteral(
            "The backup of TEST cannot be made in the temporary folder %1: the disk is full.\nIt needs room "
            "there for a copy of the company (%2 MB): make room, then try again.")
            .arg(told.Facts.value(QStringLiteral("temporary")), told.Facts.value(QStringLiteral("size")))
            .toStdString());
    EXPECT_EQ(told.Facts.value(QStringLiteral("left")), QStringLiteral("|"));
}

} // namespace
