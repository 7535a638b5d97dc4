#include "TestFixtures.h"
#include "TestFolders.h"
#include "Waits.h"

#include "app/CompanyList.h"
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/LedgerRows.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"
#include "yearend/YearEnd.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <random>
#include <unistd.h>

namespace {

// Every table of the company, row by row, each value quoted by the database itself.
QByteArray Digest(const Database& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Statement tables
        = db.Query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"));
    while (tables.Step()) {
        const QString t = tables.GetText(QStringLiteral("name"));
        Statement rows = db.Query(QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(t));
        hash.addData(t.toUtf8());
        while (rows.Step())
            for (int i = 0; i < rows.ColumnCount(); ++i)
                hash.addData((rows.Column(i).ToText() + u'|').toUtf8());
    }
    return hash.result();
}

class YearEndKill : public CompanyTest {
protected:
    // The year end of TEST into `name` by the helper program, killed before file step `killAt`
    // (0: none); true once it has ended.
    bool RunProgram(QProcess& p, const QString& name, int killAt)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAKABOOKS_HOME"), ProgramFolder());
        p.setProcessEnvironment(env);
        p.setProgram(TestProgram(QStringLiteral("year_ender")));
        p.setArguments({ QStringLiteral("TEST"), name, State().Company.CompanyToDate.toString(Qt::ISODate),
            QStringLiteral("kill=%1").arg(killAt) });
        p.start();
        return p.waitForStarted(Wait::Ms(10000)) && p.waitForFinished(Wait::Ms(60000));
    }
    QStringList YearEndFolders() const
    {
        return QDir(ProgramFolder()).entryList({ QStringLiteral("*.yearend") }, QDir::Dirs);
    }
};

// A year end killed at random moments of its file writes (the copy, its transaction, the company
// list before and after the folder takes its name): the open company stays as it was, and the
// list shows no new company or a whole one; a later run removes what the killed one left and
// completes.
TEST_F(YearEndKill, AKilledYearEndLeavesNoCompanyOrAWholeOne)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (10, 'BANK', "
                       "'2500', ?)"),
        Money::Rupees(1000));
    LedgerRows::AddPlaceholder(Db(), 10);
    for (int64_t n = 1; n <= 200; ++n) {
        LedgerRows::Row d, c;
        d.SrNo = c.SrNo = n;
        d.Type = c.Type = LedgerRows::Types::Journal;
        d.Date = c.Date = QDate(2026, 4, 1).addDays(n % 300);
        d.AccCode = c.RefAccCode = n % 2 ? 10 : 1;
        c.AccCode = d.RefAccCode = n % 2 ? 1 : 10;
        d.Damt = c.Camt = Money::Rupees(n);
        LedgerRows::PostDocument(Db(), { d, c });
    }
    const QByteArray before = Digest(Db());
    const Database& list = State().CompanyListConnection;
    const QString next = QStringLiteral("NEXT");
    const auto run
        = [&](QProcess& p, const QString& name, int killAt) { return RunProgram(p, name, killAt); };
    // A new company as the list shows it after a refresh: its row shown exactly when its folder
    // is there, and then whole.
    const auto check = [&](const QString& name) {
        CompanyList::RefreshCompanyFolders(list);
        const bool folder = QFileInfo::exists(Paths::CompanyFolder(name));
        const QString shown
            = list.Scalar(
                      QStringLiteral("SELECT FolderExists FROM tbl_CompanyMaster WHERE FolderName = ?"), name)
                  .ToText();
        EXPECT_EQ(shown == QStringLiteral("YES"), folder);
        if (!folder)
            return false;
        const Database db = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(name));
        EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA quick_check")).ToText(), QStringLiteral("ok"));
        EXPECT_EQ(
            db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type IS NOT 'ZZZ'")).ToInt(), 0);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT sum(OpBal) FROM tbl_AccountMaster")).ToMoney(), Money());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT OpBal FROM tbl_AccountMaster WHERE Code = 10")).ToMoney(),
            LedgerRows::CurrentBalance(Db(), 10).Amount);
        return true;
    };
    const auto remove = [&](const QString& name) {
        QDir(Paths::CompanyFolder(name)).removeRecursively();
        list.Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = ?"), name);
    };

    // The file steps of a whole run, counted once.
    int steps = 0;
    {
        QProcess p;
        ASSERT_TRUE(run(p, next, 0));
        steps = StepsDone(p);
        ASSERT_GT(steps, 4);
        ASSERT_TRUE(check(next));
        remove(next);
    }

    // Random moments over the whole run, and each of its last steps: the list's rows before and
    // after the folder takes its name.
    std::mt19937 random(100);
    std::vector<int> kills;
    for (int k = 0; k < 88; ++k)
        kills.push_back(1 + int(random() % uint32_t(steps)));
    for (int k = std::max(1, steps - 10); k <= steps + 1; ++k)
        kills.push_back(k);
    int none = 0, whole = 0;
    for (const int killAt : kills) {
        SCOPED_TRACE(killAt);
        QProcess p;
        ASSERT_TRUE(run(p, next, killAt));
        EXPECT_EQ(Digest(Db()), before);
        if (check(next))
            ++whole;
        else
            ++none;
        remove(next);
    }
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 0);
    RecordProperty("Steps", steps);

    // A later run completes and leaves no work folder behind, its own or a killed one's.
    QProcess p;
    ASSERT_TRUE(run(p, next, 0));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(check(next));
    EXPECT_EQ(QDir(ProgramFolder()).entryList({ QStringLiteral("*.yearend") }, QDir::Dirs), QStringList());
}

// A year end killed half-way leaves its work copy, as large as the company, and the hidden row it
// claimed in the list; the next start of a program clears both, from the list's last good copy
// too, and leaves those of programs that may still run.
TEST_F(YearEndKill, AKilledRunsWorkFolderAndRowGoAtTheNextStart)
{
    int steps = 0;
    {
        QProcess p;
        ASSERT_TRUE(RunProgram(p, QStringLiteral("NEXT"), 0));
        steps = StepsDone(p);
        ASSERT_GT(steps, 4);
    }
    QDir(Paths::CompanyFolder(QStringLiteral("NEXT"))).removeRecursively();
    State().CompanyListConnection.Execute(
        QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'NEXT'"));
    // Killed at the first step from the middle on at which its copy is there (the name is
    // claimed in the list before the copy starts).
    QStringList left;
    for (int k = steps / 2; k < steps; ++k) {
        QProcess killed;
        ASSERT_TRUE(RunProgram(killed, QStringLiteral("NEXT"), k));
        ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit);
        left = YearEndFolders();
        ASSERT_EQ(left.size(), 1);
        if (QFileInfo::exists(QDir(ProgramFolder()).filePath(left[0] + QStringLiteral("/DATA.Zorb"))))
            break;
    }
    ASSERT_TRUE(QFileInfo::exists(QDir(ProgramFolder()).filePath(left[0] + QStringLiteral("/DATA.Zorb"))));

    const QString own = PresenceMarker::OwnName();
    const QString running
        = own.left(own.indexOf(u'-')) + u'-' + QString::number(::getppid()) + QStringLiteral(".yearend");
    const QString otherMachine = QStringLiteral("otherhost-12.yearend");
    for (const QString& name : { running, otherMachine })
        ASSERT_TRUE(QDir(ProgramFolder()).mkdir(name));
    const Database& list = State().CompanyListConnection;
    for (const QString& run : { running, otherMachine })
        list.Execute(QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FolderExists, "
                                    "MadeBy) VALUES ('TEST COMPANY', ?, 'NO', ?)"),
            run.section(u'.', 0, 0).remove(u'-'), run.section(u'.', 0, 0));
    const auto claimed = [](const Database& db) {
        return db
            .Scalar(QStringLiteral("SELECT group_concat(FolderName, ' ') FROM (SELECT FolderName FROM "
                                   "tbl_CompanyMaster WHERE MadeBy IS NOT NULL ORDER BY FolderName)"))
            .ToText()
            .toStdString();
    };
    QStringList others { running.section(u'.', 0, 0).remove(u'-'),
        otherMachine.section(u'.', 0, 0).remove(u'-') };
    others.sort();
    const std::string stillRunning = others.join(u' ').toStdString();
    ASSERT_EQ(claimed(list), "NEXT " + stillRunning);
    ASSERT_EQ(claimed(Database::Open(CompanyListRows::LastGoodCopyPath(), Database::Mode::ReadOnly)), "NEXT");

    CompanyFiles::PrepareProgramFolder();
    QStringList kept = YearEndFolders();
    kept.sort();
    QStringList expected { running, otherMachine };
    expected.sort();
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(claimed(list), stillRunning);
    EXPECT_EQ(
        claimed(Database::Open(CompanyListRows::LastGoodCopyPath(), Database::Mode::ReadOnly)), stillRunning);
}

// Two year ends of one new name at once, the other in another program: each company row belongs
// to the run that made it, the run that comes second ends with a message (before it copies the
// company when the first has claimed the name), and the first one's company is listed.
TEST_F(YearEndKill, OfTwoRunsOfOneNameTheSecondEndsWithAMessage)
{
    const Database& list = State().CompanyListConnection;
    const struct {
        const char* PausedBefore;
        QString Message;
    } cases[] = {
        { "copy", YearEnd::LostRace }, // the name is claimed before the copy: told at once
        { "rename", YearEnd::LostRace }, // the first run's hidden row is written
        { "show", QStringLiteral("This Folder Name Already Exists...") }, // its folder is named
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PausedBefore);
        int otherExit = -1;
        QString otherSaid;
        YearEnd::SetStepHook([&](const QString& step) {
            if (step != QString::fromLatin1(c.PausedBefore))
                return;
            QProcess other;
            other.setProcessChannelMode(QProcess::MergedChannels);
            if (RunProgram(other, QStringLiteral("NEXT"), 0))
                otherExit = other.exitCode();
            otherSaid = QString::fromUtf8(other.readAll());
        });
        try {
            YearEnd::Run(
                Db(), list, QStringLiteral("TEST"), QStringLiteral("NEXT"), State().Company.CompanyToDate);
        } catch (const DbError& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        YearEnd::SetStepHook({});
        EXPECT_EQ(otherExit, 1);
        EXPECT_TRUE(otherSaid.contains(c.Message)) << otherSaid.toStdString();
        EXPECT_EQ(list.Scalar(QStringLiteral("SELECT group_concat(FolderExists) FROM tbl_CompanyMaster WHERE "
                                             "FolderName = 'NEXT'"))
                      .ToText(),
            QStringLiteral("YES"));
        EXPECT_TRUE(QFileInfo::exists(Paths::CompanyDatabase(QStringLiteral("NEXT"))));
        EXPECT_EQ(YearEndFolders(), QStringList());
        QDir(Paths::CompanyFolder(QStringLiteral("NEXT"))).removeRecursively();
        list.Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'NEXT'"));
    }
}

} // namespace
