#include "db/CompanyListRows.h"

#include "TestFixtures.h"
#include "db/CompanyIdentity.h"
#include "db/Migrations.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The list of CompanyTest holds the shown row "TEST"; these tests add rows beside it.
class CompanyListRowsTest : public CompanyTest {
protected:
    static const Database& List() { return State().CompanyListConnection; }
    static CompanyListRows Rows() { return CompanyListRows(List()); }
    static void AddRow(const QString& folder, const char* exists, const QString& madeBy = QString(),
        const QString& administrator = QString())
    {
        List().Execute(QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, "
                                      "ToDate, FolderExists, MadeBy, PasswordAdministrator) VALUES (?, ?, "
                                      "'2026-04-01', '2027-03-31', ?, ?, ?)"),
            QStringLiteral("OLD ") + folder, folder, QString::fromLatin1(exists),
            madeBy.isEmpty() ? Value() : Value(madeBy), administrator);
    }
    // "<CompanyName>/<FolderExists>" of the rows of that folder name, any case, oldest first.
    static QStringList RowsOf(const QString& folder)
    {
        QStringList out;
        Statement st = List().Query(QStringLiteral("SELECT CompanyName, FolderExists FROM tbl_CompanyMaster "
                                                   "WHERE FolderName = ? ORDER BY rowid"),
            folder);
        while (st.Step())
            out << st.Column(0).ToText() + u'/' + st.Column(1).ToText();
        return out;
    }
    static QString Text(const char* sql, const QString& folder)
    {
        return List().Scalar(QString::fromLatin1(sql), folder).ToText();
    }
};

// A new company's row: the "NO" row of its folder goes only when asked, and a folder name is
// taken whatever its letter case.
TEST_F(CompanyListRowsTest, ANewCompanyTakesAFolderNameOnlyWhenItIsFree)
{
    const struct {
        const char* Existing; // "" none
        const char* Exists; // of the existing row
        const char* Typed;
        bool ReplaceHidden;
        bool Refused;
        QStringList After; // the rows of the folder name
    } cases[] = {
        { "", "", " ALPHA ", false, false, { "NEW CO/YES" } },
        { "ALPHA", "YES", "ALPHA", true, true, { "OLD ALPHA/YES" } },
        { "ALPHA", "YES", "alpha", true, true, { "OLD ALPHA/YES" } },
        { "ALPHA", "NO", "ALPHA", false, true, { "OLD ALPHA/NO" } },
        { "ALPHA", "NO", "alpha", true, false, { "NEW CO/YES" } },
        { "ALPHA", "", "Alpha", true, false, { "NEW CO/YES" } }, // an unmarked row counts as hidden
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2, new %3").arg(c.Existing, c.Exists, c.Typed).toStdString());
        List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'ALPHA'"));
        if (*c.Existing)
            AddRow(QString::fromLatin1(c.Existing), c.Exists);
        CompanyListRows::NewCompany company { QStringLiteral(" NEW CO "), QString::fromLatin1(c.Typed),
            QDate(2026, 4, 1), QDate(2027, 3, 31), true, QDate(2026, 5, 9) };
        if (c.Refused) {
            try {
                Rows().AddCompany(company, c.ReplaceHidden);
                ADD_FAILURE() << "written";
            } catch (const DbError& e) {
                EXPECT_EQ(e.Message().toStdString(), CompanyListRows::FolderTaken.toStdString());
            }
        } else {
            Rows().AddCompany(company, c.ReplaceHidden);
        }
        EXPECT_EQ(RowsOf(QStringLiteral("ALPHA")), c.After);
    }
    // The last new row: trimmed names, empty passwords, the table's defaults, no backup number.
    Statement st = List().Query(QStringLiteral("SELECT FolderName, CompanyType, ProfileType, PasswordRead, "
                                               "PasswordWrite, City, GSTDated, BackupNo FROM "
                                               "tbl_CompanyMaster WHERE FolderName = 'alpha'"));
    ASSERT_TRUE(st.Step());
    QStringList values;
    for (int i = 0; i < st.ColumnCount(); ++i)
        values << st.Column(i).ToText();
    EXPECT_EQ(values.join(u'|'), QStringLiteral("Alpha|LOTREGISTER|(NONE)|||CITY|2026-05-09|"));
}

// Every new row takes the list's one administrator password, the one every row holds, even when
// the only row that holds it is the hidden one the new company replaces. A row that holds another
// (a company listed again with its own) leaves the list with none, whichever row is older: no
// company's password is handed to a new one.
TEST_F(CompanyListRowsTest, ANewCompanyTakesTheListsAdministratorPassword)
{
    List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster"));
    EXPECT_EQ(Rows().AdministratorPassword(), QString());
    AddRow(QStringLiteral("GONE"), "NO", QString(), QStringLiteral("hash-of-boss"));
    EXPECT_EQ(Rows().AdministratorPassword(), QStringLiteral("hash-of-boss"));
    Rows().AddCompany({ QStringLiteral("AGAIN"), QStringLiteral("GONE"), QDate(2026, 4, 1),
                          QDate(2027, 3, 31), false, QDate(2026, 4, 1) },
        true);
    EXPECT_EQ(Text("SELECT PasswordAdministrator FROM tbl_CompanyMaster WHERE FolderName = ?", "GONE"),
        QStringLiteral("hash-of-boss"));
    for (const char* other : { "hash-of-other", "HASH-OF-BOSS", "" }) {
        List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'LATER'"));
        AddRow(QStringLiteral("LATER"), "YES", QString(), QString::fromLatin1(other));
        EXPECT_EQ(Rows().AdministratorPassword(), QString()) << other;
    }
    Rows().AddCompany({ QStringLiteral("NEWEST"), QStringLiteral("NEWEST"), QDate(2026, 4, 1),
                          QDate(2027, 3, 31), false, QDate(2026, 4, 1) },
        false);
    EXPECT_EQ(Text("SELECT PasswordAdministrator FROM tbl_CompanyMaster WHERE FolderName = ?", "NEWEST"),
        QString());
    EXPECT_EQ(Text("SELECT coalesce(CompanyType, '-') FROM tbl_CompanyMaster WHERE FolderName = ?", "GONE"),
        QStringLiteral("-"));
}

// The marks follow the folders; rows of missing folders are kept, and the marks are written
// even while a company is open with read access.
TEST_F(CompanyListRowsTest, RowsOfMissingFoldersAreHiddenNeverDeleted)
{
    AddRow(QStringLiteral("BACK"), "NO");
    AddRow(QStringLiteral("GONE"), "YES");
    AddRow(QStringLiteral("../TEST"), "YES"); // never a path out of the program folder
    ASSERT_TRUE(QDir(ProgramFolder()).mkdir(QStringLiteral("BACK")));
    State().Company.AccessRight = CompanyRights::Level::Read;
    Rows().MarkFolders();
    const char* const expected[][2]
        = { { "TEST", "YES" }, { "BACK", "YES" }, { "GONE", "NO" }, { "../TEST", "NO" } };
    for (const auto& [folder, mark] : expected)
        EXPECT_EQ(Text("SELECT FolderExists FROM tbl_CompanyMaster WHERE FolderName = ?", folder),
            QString::fromLatin1(mark))
            << folder;
    EXPECT_TRUE(Rows().HasHiddenRow(QStringLiteral("gone")));
    EXPECT_FALSE(Rows().HasShownRow(QStringLiteral("gone")));
    EXPECT_TRUE(Rows().RowExists(QStringLiteral(" Gone ")));
    // A company's own change stays refused.
    EXPECT_THROW(Rows().UpdateCompany(QStringLiteral("TEST"), QStringLiteral("X"), QDate(2026, 4, 1),
                     QDate(2027, 3, 31), true),
        DbError);
}

// Every reader of companies reads only the shown rows, each asking its own question of them.
TEST_F(CompanyListRowsTest, ReadersSeeOnlyTheShownRowsTheyAskFor)
{
    const char* const rows[][4]
        = { { "ZED CO", "ALPHA", "2026-04-01", "YES" }, { "HIDDEN CO", "BETA", "2026-04-01", "NO" },
              { "ACME", "GAMMA", "2025-04-01", "YES" }, { "Acme", "delta", "2026-04-01 10:00:00", "YES" } };
    for (const auto& r : rows)
        List().Execute(QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, "
                                      "ToDate, FolderExists) VALUES (?, ?, ?, '2027-03-31', ?)"),
            QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]),
            QString::fromLatin1(r[3]));
    using Order = CompanyListRows::Order;
    const QDate year(2026, 4, 1);
    const struct {
        const char* What;
        CompanyListRows::Filter Filter;
        Order Order_;
        QStringList Folders;
    } cases[] = {
        { "all but the open one, as listed", { .ExceptFolder = QStringLiteral(" test ") }, Order::Listing,
            { "delta", "ALPHA", "GAMMA" } },
        { "by folder", { .ExceptFolder = QStringLiteral("TEST") }, Order::Folder,
            { "ALPHA", "delta", "GAMMA" } },
        { "one folder in any case", { .Folder = QStringLiteral(" alpha ") }, Order::Added, { "ALPHA" } },
        { "a hidden folder", { .Folder = QStringLiteral("BETA") }, Order::Added, {} },
        { "a year, whatever the time of its date",
            { .ExceptFolder = QStringLiteral("TEST"), .YearFrom = year }, Order::Added,
            { "ALPHA", "delta" } },
        { "a firm of a year", { .YearFrom = year, .Name = QStringLiteral("ACME") }, Order::Added,
            { "delta" } },
    };
    for (const auto& c : cases) {
        QStringList folders;
        for (const CompanyListRows::Company& company : Rows().Shown(c.Filter, c.Order_))
            folders << company.Folder;
        EXPECT_EQ(folders, c.Folders) << c.What;
    }
    const auto alpha = Rows().ShownCompany(QStringLiteral("Alpha"));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->Name, QStringLiteral("ZED CO"));
    EXPECT_EQ(alpha->From, year);
    EXPECT_EQ(alpha->To, QDate(2027, 3, 31));
    EXPECT_EQ(alpha->Columns.value(QStringLiteral("FolderExists")).ToText(), QStringLiteral("YES"));
    EXPECT_FALSE(Rows().ShownCompany(QStringLiteral("BETA")));
}

// Name, year and type are written only into a shown row; the profile goes back to "(NONE)" and
// a company without the "Account" option keeps its type.
TEST_F(CompanyListRowsTest, AnUpdateWritesOnlyAShownCompany)
{
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET ProfileType = 'P', CompanyType = 'OTHER'"));
    Rows().UpdateCompany(
        QStringLiteral(" test "), QStringLiteral(" RENAMED "), QDate(2025, 4, 1), QDate(2026, 3, 31), false);
    EXPECT_EQ(RowsOf(QStringLiteral("TEST")), QStringList { QStringLiteral("RENAMED/YES") });
    EXPECT_EQ(
        Text("SELECT ProfileType || CompanyType || FromDate FROM tbl_CompanyMaster WHERE FolderName = ?",
            "TEST"),
        QStringLiteral("(NONE)OTHER2025-04-01"));
    Rows().UpdateCompany(
        QStringLiteral("TEST"), QStringLiteral("RENAMED"), QDate(2025, 4, 1), QDate(2026, 3, 31), true);
    EXPECT_EQ(Text("SELECT CompanyType FROM tbl_CompanyMaster WHERE FolderName = ?", "TEST"),
        CompanyListRows::LotRegisterType);
    AddRow(QStringLiteral("GONE"), "NO");
    EXPECT_THROW(Rows().UpdateCompany(QStringLiteral("GONE"), QStringLiteral("X"), QDate(2026, 4, 1),
                     QDate(2027, 3, 31), true),
        RecordChangedError);
    EXPECT_EQ(RowsOf(QStringLiteral("GONE")), QStringList { QStringLiteral("OLD GONE/NO") });
}

// Settings reach one company, the administrator password every company; a column that is not a
// setting, or a company no longer listed, writes nothing at all.
TEST_F(CompanyListRowsTest, SettingsWriteOnlyTheirColumns)
{
    AddRow(QStringLiteral("OTHER"), "YES");
    CompanyListRows::Settings s;
    s.Columns.insert(QStringLiteral("city"), QStringLiteral("SURAT"));
    s.WriteHash = QStringLiteral("w");
    s.AdministratorHash = QStringLiteral("a");
    Rows().WriteSettings(QStringLiteral("TEST"), s);
    EXPECT_EQ(
        Text("SELECT City || PasswordWrite || PasswordRead || PasswordAdministrator || ProfileType FROM "
             "tbl_CompanyMaster WHERE FolderName = ?",
            "TEST"),
        QStringLiteral("SURATwa(NONE)"));
    EXPECT_EQ(Text("SELECT PasswordAdministrator FROM tbl_CompanyMaster WHERE FolderName = ?", "OTHER"),
        QStringLiteral("a"));

    s.AdministratorHash = QStringLiteral("b");
    s.Columns.insert(QStringLiteral("FolderName"), QStringLiteral("ELSEWHERE"));
    EXPECT_THROW(Rows().WriteSettings(QStringLiteral("TEST"), s), DbError);
    s.Columns.remove(QStringLiteral("FolderName"));
    EXPECT_THROW(Rows().WriteSettings(QStringLiteral("GONE"), s), RecordChangedError);
    EXPECT_EQ(List()
                  .Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = 'TEST' "
                                         "AND PasswordAdministrator = 'a'"))
                  .ToInt(),
        1);
    EXPECT_EQ(Text("SELECT PasswordAdministrator FROM tbl_CompanyMaster WHERE FolderName = ?", "OTHER"),
        QStringLiteral("a"));
}

TEST_F(CompanyListRowsTest, TheBackupNumberCountsFromAnEmptyOne)
{
    EXPECT_EQ(Rows().LastBackupNo(QStringLiteral("TEST")), 0);
    Rows().KeepBackupNo(QStringLiteral("TEST"), 7);
    EXPECT_EQ(Rows().LastBackupNo(QStringLiteral("test")), 7);
}

// The year end's row: whether the name is free, by the shown rows, the folders and the claims of
// other runs.
TEST_F(CompanyListRowsTest, TheYearEndsNameIsFreeOnlyWithoutAFolderOrAShownRowOrARunAtWork)
{
    const QString running = QStringLiteral("otherhost-77");
    const struct {
        const char* Exists; // of a row of the name; "" none
        QString MadeBy;
        bool Folder; // "next" in the program folder
        bool WorkFolder; // the maker's work folder
        QString Refused;
    } cases[] = {
        { "", QString(), false, false, QString() },
        { "YES", QString(), false, false, CompanyListRows::FolderTaken },
        { "", QString(), true, false, CompanyListRows::FolderTaken },
        { "NO", QString(), false, false, QString() },
        { "NO", PresenceMarker::OwnName(), false, true, QString() }, // this program's own, left
        { "NO", running, false, true, CompanyListRows::LostRace },
        { "NO", running, false, false, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(c.Exists, c.MadeBy)
                         .arg(int(c.Folder))
                         .arg(int(c.WorkFolder))
                         .toStdString());
        if (*c.Exists)
            AddRow(QStringLiteral("NEXT"), c.Exists, c.MadeBy);
        const QString folder = QDir(ProgramFolder()).filePath(QStringLiteral("next"));
        const QString work = QDir(ProgramFolder()).filePath(c.MadeBy + u'.' + CompanyListRows::ClaimWorkKind);
        if (c.Folder) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        if (c.WorkFolder) {
            ASSERT_TRUE(QDir().mkpath(work));
        }
        try {
            Rows().CheckNameFree(QStringLiteral(" NEXT "));
            EXPECT_EQ(c.Refused.toStdString(), "");
        } catch (const DbError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.Refused.toStdString());
        }
        QDir(folder).removeRecursively();
        QDir(work).removeRecursively();
        List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'NEXT'"));
    }
}

// The claimed row copies the open company's, a year on, hidden until its maker shows it; only its
// maker shows or drops it.
TEST_F(CompanyListRowsTest, TheYearEndsRowIsClaimedUntilItsMakerShowsIt)
{
    List().Execute(
        QStringLiteral("UPDATE tbl_CompanyMaster SET BackupNo = 5, FromDate = '2024-03-01', ToDate = "
                       "'2025-02-28', PasswordRead = 'r', Terms = 'T' WHERE FolderName = 'TEST'"));
    AddRow(QStringLiteral("NEXT"), "NO", QStringLiteral("ended-host-1")); // left by a run of another machine
    Rows().ClaimNextYearRow(QStringLiteral("TEST"), QStringLiteral(" NEXT "));
    EXPECT_EQ(
        Text("SELECT CompanyName || '|' || FromDate || '|' || ToDate || '|' || BackupNo || '|' || "
             "PasswordRead || Terms || '|' || FolderExists || '|' || MadeBy FROM tbl_CompanyMaster WHERE "
             "FolderName = ?",
            "NEXT"),
        QStringLiteral("TEST COMPANY|2025-03-01|2026-02-28|0|rT|NO|") + PresenceMarker::OwnName());
    EXPECT_EQ(RowsOf(QStringLiteral("NEXT")).size(), 1);
    EXPECT_EQ(Rows().ShowClaimedRow(QStringLiteral("NEXT")), 1);
    EXPECT_EQ(RowsOf(QStringLiteral("NEXT")), QStringList { QStringLiteral("TEST COMPANY/YES") });
    EXPECT_EQ(Text("SELECT coalesce(MadeBy, '-') FROM tbl_CompanyMaster WHERE FolderName = ?", "NEXT"),
        QStringLiteral("-"));

    // Another run's row is not this program's to show or drop.
    List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = 'NEXT'"));
    AddRow(QStringLiteral("NEXT"), "NO", QStringLiteral("otherhost-77"));
    EXPECT_EQ(Rows().ShowClaimedRow(QStringLiteral("NEXT")), 0);
    Rows().DropClaimedRow(QStringLiteral("NEXT"));
    EXPECT_EQ(RowsOf(QStringLiteral("NEXT")), QStringList { QStringLiteral("OLD NEXT/NO") });

    // No shown row of the open company: nothing is claimed.
    EXPECT_THROW(Rows().ClaimNextYearRow(QStringLiteral("GONE"), QStringLiteral("THIRD")), DbError);
    EXPECT_FALSE(Rows().RowExists(QStringLiteral("THIRD")));
}

// A year end killed after its folder took the name, before it showed its row: the next refresh
// shows the row and ends the dead run's claim, so that a later start with the folder away hides
// the row and never drops it, and the folder put back is listed again. A refresh that shows the
// row before its maker does leaves the maker's show done. A list of an earlier version that
// showed rows without ending their claims has them ended when it is opened.
TEST_F(CompanyListRowsTest, ARowOnceShownHoldsNoClaimAndIsNeverDropped)
{
    const QString ended = QStringLiteral("endedhost-4242-t0000abcd");
    const QString next = QDir(ProgramFolder()).filePath(QStringLiteral("NEXT"));
    auto state = [this] {
        return Text("SELECT FolderExists || '/' || coalesce(MadeBy, '-') FROM tbl_CompanyMaster WHERE "
                    "FolderName = ?",
            "NEXT");
    };
    AddRow(QStringLiteral("NEXT"), "NO", ended);
    ASSERT_TRUE(QDir().mkpath(next));
    Rows().MarkFolders();
    EXPECT_EQ(state(), QStringLiteral("YES/-"));
    ASSERT_TRUE(QDir(next).removeRecursively());
    Rows().MarkFolders();
    EXPECT_EQ(Rows().DropLeftClaims(), 0);
    EXPECT_EQ(state(), QStringLiteral("NO/-"));
    {
        const Database copy = Database::Open(CompanyListRows::LastGoodCopyPath(), Database::Mode::ReadOnly);
        EXPECT_EQ(copy.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = "
                                             "'NEXT'"))
                      .ToInt(),
            1);
    }
    ASSERT_TRUE(QDir().mkpath(next));
    Rows().MarkFolders();
    EXPECT_EQ(state(), QStringLiteral("YES/-"));

    // This program's year end, its folder named and its row shown by a refresh first.
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET FolderExists = 'NO', MadeBy = ? WHERE "
                                  "FolderName = 'NEXT'"),
        PresenceMarker::OwnName());
    Rows().MarkFolders();
    EXPECT_EQ(Rows().ShowClaimedRow(QStringLiteral("NEXT")), 1);
    EXPECT_EQ(state(), QStringLiteral("YES/-"));

    // A list of an earlier version.
    List().Execute(
        QStringLiteral("UPDATE tbl_CompanyMaster SET MadeBy = ? WHERE FolderName = 'NEXT'"), ended);
    List().ExecScript(
        QStringLiteral("DROP TABLE IF EXISTS tbl_CompaniesToKeep; DROP TABLE IF EXISTS tbl_ProgramVersion;"));
    List().SetUserVersion(3);
    Migrations::Run(List(), Migrations::Target::CompanyList);
    EXPECT_EQ(state(), QStringLiteral("YES/-"));
}

// After a change the list is copied beside itself, and each shown company's row, passwords
// included, into its own folder.
TEST_F(CompanyListRowsTest, AChangeKeepsTheListsCopyAndEachCompanysRowInItsFolder)
{
    EXPECT_FALSE(QFileInfo::exists(CompanyListRows::LastGoodCopyPath()));
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordWrite = 'hash-w'"));
    Rows().UpdateCompany(
        QStringLiteral("TEST"), QStringLiteral("RENAMED"), QDate(2026, 4, 1), QDate(2027, 3, 31), true);
    {
        const Database copy = Database::Open(CompanyListRows::LastGoodCopyPath(), Database::Mode::ReadOnly);
        EXPECT_EQ(copy.Scalar(QStringLiteral("SELECT CompanyName FROM tbl_CompanyMaster")).ToText(),
            QStringLiteral("RENAMED"));
    }
    List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster"));
    // The company's database bears the row out, as the company list keeps it there too.
    CompanyIdentity::Write(Db(), { QStringLiteral("RENAMED"), QDate(2026, 4, 1), QDate(2027, 3, 31) });
    const auto kept = CompanyListRows::ReadFolder(QStringLiteral("TEST"), QDate(), QDate());
    EXPECT_TRUE(kept.KeptRow);
    EXPECT_EQ(kept.Row.value(QStringLiteral("CompanyName")).ToText(), QStringLiteral("RENAMED"));
    EXPECT_EQ(kept.Row.value(QStringLiteral("FromDate")).ToDate(), QDate(2026, 4, 1));
    // The file keeps the passwords as the list held them; listing again takes them from the
    // company's database only.
    {
        QFile file(CompanyListRows::FolderRowPath(QStringLiteral("TEST")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("PasswordWrite")),
            QStringLiteral("hash-w"));
    }
    EXPECT_FALSE(kept.Row.contains(QStringLiteral("PasswordWrite")));
    EXPECT_EQ(QFileInfo(CompanyListRows::FolderRowPath(QStringLiteral("TEST"))).permissions()
            & (QFileDevice::ReadOther | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    // A change inside a caller's transaction is copied once that transaction has ended.
    QFile::remove(CompanyListRows::LastGoodCopyPath());
    {
        Transaction outer(List());
        Rows().KeepBackupNo(QStringLiteral("TEST"), 3);
        EXPECT_FALSE(QFileInfo::exists(CompanyListRows::LastGoodCopyPath()));
        outer.Commit();
    }
}

// A folder whose company is not in the list is listed again with what it tells: the row it kept,
// else its own database (its year from its ledger, its terms) and its folder's name. A database
// that says nothing of its passwords opens only with the list's administrator password, and not
// at all while the list has none.
TEST_F(CompanyListRowsTest, AFolderIsListedAgainNeverWeakerThanItWasKept)
{
    List().Execute(
        QStringLiteral("UPDATE tbl_CompanyMaster SET CompanyName = 'KEPT CO', PasswordRead = 'hash-r', "
                       "PasswordWrite = 'hash-w', PasswordAdministrator = 'hash-own'"));
    Rows().KeepCopies();
    Db().Execute(QStringLiteral("UPDATE tbl_CompanyTerms SET Terms = 'Paid in 30 days'"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, Damt, Camt) VALUES (1, "
                                "'JOU', '2025-02-10', 1, 0, 0)"));
    const struct {
        bool Kept;
        const char* ListAdministrator; // "" none; else the administrator of another row of the list
        const char* Passwords; // read|write|administrator after, "-" for a level closed
    } cases[] = {
        { true, "", "-|-|-" },
        { true, "hash-list", "-|-|hash-list" },
        { false, "hash-list", "-|-|hash-list" },
        { false, "", "-|-|-" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("kept %1, list %2").arg(c.Kept).arg(c.ListAdministrator).toStdString());
        // A kept row is taken where the database bears it out; without one the database here says
        // nothing of its company, as one made before it kept its name.
        if (c.Kept)
            CompanyIdentity::Write(
                Db(), { QStringLiteral("KEPT CO"), QDate(2026, 4, 1), QDate(2027, 3, 31) });
        else
            Db().Execute(QStringLiteral(
                "UPDATE tbl_CompanyTerms SET CompanyName = NULL, FromDate = NULL, ToDate = NULL"));
        List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster"));
        if (*c.ListAdministrator)
            AddRow(QStringLiteral("OTHER"), "YES", QString(), QString::fromLatin1(c.ListAdministrator));
        if (!c.Kept)
            QFile::remove(CompanyListRows::FolderRowPath(QStringLiteral("TEST")));
        ASSERT_EQ(Rows().UnlistedFolders(), QStringList { QStringLiteral("TEST") });
        QFile::remove(CompanyListRows::LastGoodCopyPath());
        const auto folder
            = CompanyListRows::ReadFolder(QStringLiteral("TEST"), QDate(2026, 4, 1), QDate(2027, 3, 31));
        EXPECT_EQ(folder.KeptRow, c.Kept);
        Rows().ListAgain(folder);
        EXPECT_EQ(Text("SELECT coalesce(PasswordRead, '-') || '|' || coalesce(PasswordWrite, '-') || '|' || "
                       "coalesce(PasswordAdministrator, '-') FROM tbl_CompanyMaster WHERE FolderName = ?",
                      "TEST"),
            QString::fromLatin1(c.Passwords));
        EXPECT_EQ(Text("SELECT CompanyName || '|' || FromDate || '|' || ToDate || '|' || Terms || '|' || "
                       "FolderExists FROM tbl_CompanyMaster WHERE FolderName = ?",
                      "TEST"),
            c.Kept ? QStringLiteral("KEPT CO|2026-04-01|2027-03-31|Terms|YES")
                   : QStringLiteral("TEST|2024-04-01|2025-03-31|Paid in 30 days|YES"));
        EXPECT_TRUE(Rows().UnlistedFolders().isEmpty());
        // Listed twice: refused.
        EXPECT_THROW(Rows().ListAgain(folder), DbError);
    }
}

// A folder is listed again by what its own database says of its company: a kept row that the
// database does not bear out (another company, another year, or a database that says nothing) is
// told, not believed. A row's passwords are never taken, even where it agrees: a database that
// does not keep its own closes its levels behind the list's administrator password.
TEST_F(CompanyListRowsTest, AKeptRowIsBelievedOnlyWhereItsDatabaseBearsItOut)
{
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = 'hash-r', PasswordWrite = "
                                  "'hash-w', PasswordAdministrator = 'hash-own'"));
    Rows().KeepCopies();
    QFile file(CompanyListRows::FolderRowPath(QStringLiteral("TEST")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    const CompanyIdentity own { QStringLiteral("TEST COMPANY"), QDate(2026, 4, 1), QDate(2027, 3, 31) };
    const struct {
        const char* Name;
        bool Identity; // the database says which company it holds
        QJsonObject Row; // "" none kept
        const char* ListAdministrator;
        const char* Listed; // name|from|to|read|write|administrator, "-" for a level closed
        bool NotBelieved;
    } cases[] = {
        { "the row agrees", true, kept, "", "TEST COMPANY|2026-04-01|2027-03-31|-|-|-", false },
        { "the row agrees, any case", true,
            [&] {
                QJsonObject o = kept;
                o.insert(QStringLiteral("CompanyName"), QStringLiteral(" test company "));
                return o;
            }(),
            "hash-list", " test company |2026-04-01|2027-03-31|-|-|hash-list", false },
        { "another company's row", true,
            [&] {
                QJsonObject o = kept;
                o.insert(QStringLiteral("CompanyName"), QStringLiteral("OTHER COMPANY"));
                o.insert(QStringLiteral("FromDate"), QStringLiteral("2031-04-01"));
                o.insert(QStringLiteral("ToDate"), QStringLiteral("2032-03-31"));
                o.insert(QStringLiteral("PasswordWrite"), QString());
                return o;
            }(),
            "hash-list", "TEST COMPANY|2026-04-01|2027-03-31|-|-|hash-list", true },
        { "another company's row, no administrator", true,
            [&] {
                QJsonObject o = kept;
                o.insert(QStringLiteral("CompanyName"), QStringLiteral("OTHER COMPANY"));
                return o;
            }(),
            "", "TEST COMPANY|2026-04-01|2027-03-31|-|-|-", true },
        { "another year's row", true,
            [&] {
                QJsonObject o = kept;
                o.insert(QStringLiteral("FromDate"), QStringLiteral("2027-04-01"));
                return o;
            }(),
            "hash-list", "TEST COMPANY|2026-04-01|2027-03-31|-|-|hash-list", true },
        { "a database that says nothing", false, kept, "hash-list",
            "TEST|2026-04-01|2027-03-31|-|-|hash-list", true },
        { "no row", true, QJsonObject(), "hash-list", "TEST COMPANY|2026-04-01|2027-03-31|-|-|hash-list",
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Identity)
            CompanyIdentity::Write(Db(), own);
        else
            Db().Execute(QStringLiteral(
                "UPDATE tbl_CompanyTerms SET CompanyName = NULL, FromDate = NULL, ToDate = NULL"));
        List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster"));
        if (*c.ListAdministrator)
            AddRow(QStringLiteral("OTHER"), "YES", QString(), QString::fromLatin1(c.ListAdministrator));
        QFile::remove(CompanyListRows::FolderRowPath(QStringLiteral("TEST")));
        if (!c.Row.isEmpty()) {
            QFile out(CompanyListRows::FolderRowPath(QStringLiteral("TEST")));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QJsonDocument(c.Row).toJson());
        }
        QFile::remove(CompanyListRows::LastGoodCopyPath());
        const auto folder
            = CompanyListRows::ReadFolder(QStringLiteral("TEST"), QDate(2026, 4, 1), QDate(2027, 3, 31));
        EXPECT_EQ(folder.RowNotBelieved, c.NotBelieved);
        if (c.NotBelieved) {
            EXPECT_EQ(folder.RowName, c.Row.value(QStringLiteral("CompanyName")).toString().trimmed());
        }
        Rows().ListAgain(folder);
        EXPECT_EQ(
            Text("SELECT CompanyName || '|' || FromDate || '|' || ToDate || '|' || coalesce(PasswordRead, "
                 "'-') || '|' || coalesce(PasswordWrite, '-') || '|' || coalesce(PasswordAdministrator, "
                 "'-') FROM tbl_CompanyMaster WHERE FolderName = ?",
                "TEST"),
            QString::fromLatin1(c.Listed));
    }
}

// A folder listed again takes its read and write passwords from its own database alone, and the
// list's administrator password from the list or its last good copy, else from the databases of
// the companies listed again where they agree: never from the file beside the database, agreeing
// or made over (empty levels, and its read password as the administrator's). The company of a
// database that says nothing is listed closed behind the list's administrator password. Listing
// writes nothing into a database that keeps its passwords; one that says nothing is given those it
// is listed with.
TEST_F(CompanyListRowsTest, AFolderListedAgainTakesItsPasswordsFromItsDatabaseAndTheListOnly)
{
    const QHash<QString, QString> hashes { { PasswordHash::Hash(QStringLiteral("r")), QStringLiteral("r") },
        { PasswordHash::Hash(QStringLiteral("w")), QStringLiteral("w") },
        { PasswordHash::Hash(QStringLiteral("a")), QStringLiteral("a") },
        { PasswordHash::Hash(QStringLiteral("L")), QStringLiteral("L") } };
    const QString r = hashes.key(QStringLiteral("r")), w = hashes.key(QStringLiteral("w")),
                  a = hashes.key(QStringLiteral("a")), l = hashes.key(QStringLiteral("L"));
    // The password a stored hash is of: "" a level without one, "-" a level closed.
    auto named
        = [&hashes](const Value& v) { return v.IsNull() ? QStringLiteral("-") : hashes.value(v.ToText()); };
    List().Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ?, "
                                  "PasswordAdministrator = ?"),
        r, w, a);
    Rows().KeepCopies();
    QFile file(CompanyListRows::FolderRowPath(QStringLiteral("TEST")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject agreeing = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject forged = agreeing;
    forged.insert(QStringLiteral("PasswordRead"), QString());
    forged.insert(QStringLiteral("PasswordWrite"), QString());
    forged.insert(QStringLiteral("PasswordAdministrator"), r);

    enum class File { Absent, Agreeing, Forged };
    enum class Kept { Own, None, Nothing }; // r/w/a; every level without one; says nothing
    enum class Administrator { InList, InLastGoodCopy, Nowhere };
    const struct {
        Kept Database;
        Administrator List;
        const char* Listed; // read|write|administrator
        const char* KeptAfter; // in the database, likewise
        const char* ListAdministrator;
    } cases[] = {
        { Kept::Own, Administrator::InList, "r|w|L", "r|w|a", "L" },
        { Kept::Own, Administrator::InLastGoodCopy, "r|w|L", "r|w|a", "L" },
        { Kept::Own, Administrator::Nowhere, "r|w|a", "r|w|a", "a" },
        { Kept::None, Administrator::InList, "||L", "||", "L" },
        { Kept::None, Administrator::InLastGoodCopy, "||L", "||", "L" },
        // A program folder without passwords stays so.
        { Kept::None, Administrator::Nowhere, "||", "||", "" },
        { Kept::Nothing, Administrator::InList, "-|-|L", "-|-|L", "L" },
        { Kept::Nothing, Administrator::InLastGoodCopy, "-|-|L", "-|-|L", "L" },
        { Kept::Nothing, Administrator::Nowhere, "-|-|-", "-|-|-", "" },
    };
    const CompanyIdentity own { QStringLiteral("TEST COMPANY"), QDate(2026, 4, 1), QDate(2027, 3, 31), {} };
    for (const auto& c : cases) {
        for (const File f : { File::Absent, File::Agreeing, File::Forged }) {
            SCOPED_TRACE(QStringLiteral("database %1, administrator %2, file %3")
                             .arg(int(c.Database))
                             .arg(int(c.List))
                             .arg(int(f))
                             .toStdString());
            CompanyIdentity identity = own;
            if (c.Database == Kept::Own)
                identity.Hashes = CompanyIdentity::Passwords { r, w, a };
            else if (c.Database == Kept::None)
                identity.Hashes = CompanyIdentity::Passwords { QString(), QString(), QString() };
            Db().Execute(QStringLiteral("UPDATE tbl_CompanyTerms SET PasswordsKept = NULL"));
            ASSERT_TRUE(CompanyIdentity::Write(Db(), identity));

            List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster"));
            QFile::remove(CompanyListRows::LastGoodCopyPath());
            if (c.List != Administrator::Nowhere)
                AddRow(QStringLiteral("OTHER"), "YES", QString(), l);
            if (c.List == Administrator::InLastGoodCopy) {
                Rows().KeepCopies();
                List().Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster"));
            }
            QFile::remove(CompanyListRows::FolderRowPath(QStringLiteral("TEST")));
            if (f != File::Absent) {
                QFile out(CompanyListRows::FolderRowPath(QStringLiteral("TEST")));
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(QJsonDocument(f == File::Forged ? forged : agreeing).toJson());
            }

            Rows().ListAgain(
                CompanyListRows::ReadFolder(QStringLiteral("TEST"), QDate(2026, 4, 1), QDate(2027, 3, 31)));
            const auto listed = Rows().ShownCompany(QStringLiteral("TEST"));
            ASSERT_TRUE(listed);
            const auto level = [&](const char* column) {
                return named(listed->Columns.value(QString::fromLatin1(column)));
            };
            EXPECT_EQ(
                level("PasswordRead") + u'|' + level("PasswordWrite") + u'|' + level("PasswordAdministrator"),
                QString::fromLatin1(c.Listed));
            // The list's one administrator password is what it was, whatever the file brought.
            EXPECT_EQ(hashes.value(Rows().AdministratorPassword()), QString::fromLatin1(c.ListAdministrator));
            const auto kept = CompanyIdentity::Read(Db());
            ASSERT_TRUE(kept && kept->Hashes);
            EXPECT_EQ(named(kept->Hashes->Read) + u'|' + named(kept->Hashes->Write) + u'|'
                    + named(kept->Hashes->Administrator),
                QString::fromLatin1(c.KeptAfter));
        }
    }
}

} // namespace
