#include "db/Migrations.h"
#include "TestFolders.h"
#include "db/CompanyFiles.h"
#include "db/CompanyMaintenance.h"
#include "db/DatabaseFaults.h"
#include "db/SavedQueries.h"
#include "db/SchemaVersion.h"
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>

namespace {

using Migrations::Target;

QString ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A company database as the first release made it (version 1), brought to `version` by the
// program's own steps.
Database CompanyAtVersion(const QString& path, int version)
{
    Database db = Database::Open(path, Database::Mode::ReadWriteCreate);
    QStringList scripts
        = QDir(SourceFolder() + QStringLiteral("/src/db/schema")).entryList({ QStringLiteral("[0-9]*.sql") });
    std::sort(scripts.begin(), scripts.end(), [](const QString& a, const QString& b) {
        return a.section(u'_', 0, 0).toInt() < b.section(u'_', 0, 0).toInt();
    });
    Transaction tx(db);
    for (const QString& s : scripts)
        db.ExecScript(ReadFile(SourceFolder() + QStringLiteral("/src/db/schema/") + s));
    tx.Commit();
    db.SetUserVersion(1);
    if (version > 1)
        Migrations::Run(db, Target::Company, version);
    return db;
}

// Every table, index and column as the database describes it.
QStringList Structure(const Database& db)
{
    QStringList out;
    Statement st = db.Query(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master "
                                           "WHERE name NOT LIKE 'sqlite%' ORDER BY type, name"));
    std::vector<std::pair<QString, QString>> objects;
    while (st.Step())
        objects.push_back({ st.GetText(QStringLiteral("type")), st.GetText(QStringLiteral("name")) });
    for (const auto& [type, name] : objects) {
        out << type + u' ' + name;
        if (type != QStringLiteral("table"))
            continue;
        Statement cols = db.Query(
            QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), name);
        while (cols.Step())
            out << QStringLiteral("  %1 %2 %3 %4 %5")
                       .arg(cols.GetText(QStringLiteral("name")), cols.GetText(QStringLiteral("type")),
                           cols.GetText(QStringLiteral("notnull")),
                           cols.GetText(QStringLiteral("dflt_value")), cols.GetText(QStringLiteral("pk")));
    }
    return out;
}

class MigrationsTest : public ProgramFolderTest { };

TEST_F(MigrationsTest, StepsAreNumberedFromTwoWithoutGaps)
{
    for (const Target target : { Target::Company, Target::CompanyList }) {
        int expected = 2;
        for (const auto& step : Migrations::Steps(target))
            EXPECT_EQ(step.Version, expected++);
        EXPECT_EQ(Migrations::LatestVersion(target), expected - 1);
    }
}

TEST_F(MigrationsTest, EveryOlderCompanyReachesTheTemplatesStructureStepByStep)
{
    const Database tpl = Database::Open(Paths::TemplateDatabase(), Database::Mode::ReadOnly);
    ASSERT_EQ(tpl.UserVersion(), TemplateSchemaVersion());
    const QStringList expected = Structure(tpl);
    for (int from = 1; from < TemplateSchemaVersion(); ++from) {
        SCOPED_TRACE(from);
        const QString path = TempPath(QStringLiteral("v%1.Zorb").arg(from));
        Database db = CompanyAtVersion(path, from);
        ASSERT_EQ(db.UserVersion(), from);
        std::vector<int> seen;
        Migrations::Run(db, Target::Company, 0, [&](int v, const QString&) {
            EXPECT_EQ(db.UserVersion(), v - 1); // each step starts from the version before it
            seen.push_back(v);
        });
        EXPECT_EQ(db.UserVersion(), TemplateSchemaVersion());
        EXPECT_EQ(int(seen.size()), TemplateSchemaVersion() - from);
        EXPECT_EQ(Structure(db), expected);
        // Nothing left to do the second time.
        seen.clear();
        Migrations::Run(db, Target::Company);
        EXPECT_TRUE(seen.empty());
    }
}

TEST_F(MigrationsTest, AmountsBecomeZeroNeverUnknownAndBalancesKeepBothSides)
{
    const QString path = TempPath(QStringLiteral("v1.Zorb"));
    Database db = CompanyAtVersion(path, 1);
    // The first release let one side of a ledger row be NULL.
    db.ExecScript(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (101, 'SHAH', 'CASH', NULL);"
        "INSERT INTO tbl_TrnMan (SrNo, Type, AccCode, Date, Damt) VALUES (1, 'CIR', 101, '2026-04-02', "
        "5000000);"
        "INSERT INTO tbl_TrnMan (SrNo, Type, AccCode, Date, Damt) VALUES (2, 'CIR', 101, '2026-04-03', "
        "2500000);"));
    Migrations::Run(db, Target::Company);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Camt IS NULL")).ToInt(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT sum(Camt) FROM tbl_TrnMan WHERE AccCode = 101")).ToInt(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT OpBal FROM tbl_AccountMaster WHERE Code = 101")).ToInt(), 0);
    // Indexes come back with the rebuilt tables.
    EXPECT_GT(db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                       "AND tbl_name = 'tbl_TrnMan'"))
                  .ToInt(),
        0);
    // A row written without one side now holds 0 there.
    db.Execute(
        QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, AccCode, Date, Damt) VALUES (3, 'CIR', 101, "
                       "'2026-04-04', 10000)"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Camt FROM tbl_TrnMan WHERE SrNo = 3")).ToInt(), 0);
    // A debit-only account's balance is its debits, not nothing.
    CompanyFiles::PrepareConnection(db);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CuBal FROM qry_AccountMasterReport WHERE Code = 101")).ToInt(),
        7510000);
}

// Cleared marks set before marks told who set them: those the vouchers' settlements give today
// become theirs; a mark set by hand, one the settlements no longer give (a bill raised after its
// receipt cleared it) and an open bill stand as they were.
TEST_F(MigrationsTest, ClearedMarksTheSettlementsGiveBecomeTheirs)
{
    const QString path = TempPath(QStringLiteral("v16.Zorb"));
    Database db = CompanyAtVersion(path, 16);
    db.ExecScript(QStringLiteral(
        "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, AccCode, InvoiceAmt, MarkOutStandingCleared) VALUES "
        "(1, 'SAL', 'CLEARED', 101, 10000000, 'Yes'), (2, 'SAL', 'BY HAND', 101, 10000000, 'Yes'), "
        "(3, 'SAL', 'RAISED', 101, 15000000, 'Yes'), (4, 'SAL', 'OPEN', 101, 10000000, '');"
        "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, AccCode, InvoiceAmt, MarkOutStandingCleared) VALUES "
        "(1, 'GPR', 'SHORT', 102, 10000000, 'Yes');"
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillAmt, RecPayAmt, "
        "MarkOutStandingCleared) VALUES (1, 1, 'OpSales', 'OB-1', 10000000, 2000000, 'Yes'), "
        "(1, 2, 'OpSales', 'OB-1', 0, 1000000, 'Yes');"
        "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, SalPurType, BillNo, RecPayDate, RecPayAmount, "
        "RecPaySrNo, RecPayType) VALUES (1, 'SAL', 'CLEARED', '2026-05-01', 10000000, 1, 'CIR'), "
        "(3, 'SAL', 'RAISED', '2026-05-01', 10000000, 1, 'CIR'), (4, 'SAL', 'OPEN', '2026-05-01', 5000000, "
        "1, "
        "'CIR'), (1, 'GPR', 'SHORT', '2026-05-02', 9500000, 1, 'CEP'), "
        "(1, 'OpSales', 'OB-1', '2026-05-01', 7000000, 1, 'CIR');"
        "INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, InvoiceNo, BalanceAmt, AdjustedAmt, "
        "SalPurType, BillClear) VALUES (1, 'CIR', 1, 'CLEARED', 10000000, 10000000, 'SAL', 'Yes'), "
        "(1, 'CIR', 3, 'RAISED', 10000000, 10000000, 'SAL', 'Yes'), "
        "(1, 'CIR', 4, 'OPEN', 10000000, 5000000, 'SAL', ''), "
        "(1, 'CEP', 1, 'SHORT', 10000000, 9500000, 'GPR', 'Yes'), "
        "(1, 'CIR', 1, 'OB-1', 7000000, 7000000, 'OpSales', 'Yes');"));
    Migrations::Run(db, Target::Company);
    EXPECT_EQ(
        db.Scalar(QStringLiteral(
                      "SELECT group_concat(k, ' ') FROM (SELECT BVNo || '=' || MarkOutStandingCleared || '/' "
                      "|| MarkClearedBy AS k FROM tbl_SalMan UNION ALL SELECT BVNo || '=' || "
                      "MarkOutStandingCleared || '/' || MarkClearedBy FROM tbl_PurMan UNION ALL SELECT "
                      "BillNo || '=' || MarkOutStandingCleared || '/' || MarkClearedBy FROM "
                      "tbl_OpSalPurBillWisePendingTrn ORDER BY 1)"))
            .ToText(),
        QStringLiteral("BY HAND=Yes/ CLEARED=Yes/Settlement OB-1=Yes/Settlement OB-1=Yes/Settlement "
                       "OPEN=/ RAISED=Yes/ SHORT=Yes/Settlement"));
}

// Dispatches billed before their bill was named: one whose details tell of a bill of this company
// ("Bill No:" and the challan with no blank before it) is tied to the one credit bill of its party
// and challan. One billed in another company, one whose challan two bills carry or none does, and
// one whose bill is another party's are tied to none and keep their details as they stand.
TEST_F(MigrationsTest, DispatchesBilledBeforeAreTiedToTheirOneBill)
{
    int before = 0;
    for (const Migrations::StepInfo& s : Migrations::Steps(Target::Company))
        if (s.Name == QStringLiteral("dispatch_bill_link"))
            before = s.Version - 1;
    ASSERT_GT(before, 0);
    Database db = CompanyAtVersion(TempPath(QStringLiteral("billed.Zorb")), before);
    db.ExecScript(
        QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, PartyCode, BillDetails) VALUES "
                       "(1, 'AB/7', 101, 'Company Name: ASHOKBill No:AB/7Bill Date:10/06/2026'), "
                       "(2, 'AB/8', 101, 'Company Name: ASHOK Bill No:9 Bill Date:10/06/2026'), "
                       "(3, 'AB/9', 101, 'Company Name: ASHOKBill No:AB/9Bill Date:10/06/2026'), "
                       "(4, 'AB/10', 101, 'Company Name: ASHOKBill No:AB/10Bill Date:10/06/2026'), "
                       "(5, 'AB/11', 101, 'Company Name: ASHOKBill No:AB/11Bill Date:10/06/2026'), "
                       "(6, 'AB/12', 101, NULL);"
                       "INSERT INTO tbl_SalMan (SrNo, Type, ChlNo, AccCode) VALUES (5, 'SAL', 'AB/7', 101), "
                       "(6, 'SAL', 'AB/8', 101), (7, 'SAL', 'AB/9', 101), (8, 'SAL', 'AB/9', 101), (9, "
                       "'SAL', 'AB/11', 102), "
                       "(10, 'SAL', 'AB/12', 101);"));
    Migrations::Run(db, Target::Company);
    QStringList rows;
    Statement st = db.Query(QStringLiteral(
        "SELECT SrNo, coalesce(BillSrNo, '-'), coalesce(BillFolder, '-'), BillDetails IS NOT NULL "
        "FROM tbl_DygIIFmt1InvoiceMan ORDER BY SrNo"));
    while (st.Step())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(st.Column(0).ToText(), st.Column(1).ToText(), st.Column(2).ToText(),
                        st.Column(3).ToText());
    EXPECT_EQ(rows, QStringList({ "1 5 - 1", "2 - - 1", "3 - - 1", "4 - - 1", "5 - - 1", "6 - - 0" }));
}

TEST_F(MigrationsTest, AStepThatFailsKeepsTheVersionBeforeIt)
{
    const QString path = TempPath(QStringLiteral("v1.Zorb"));
    Database db = CompanyAtVersion(path, 1);
    // A view in the way of a rebuilt table's index makes the first step fail.
    db.ExecScript(QStringLiteral("CREATE VIEW tbl_Rebuild_tbl_TrnMan AS SELECT 1 AS x;"));
    EXPECT_THROW(Migrations::Run(db, Target::Company), DbError);
    EXPECT_EQ(db.UserVersion(), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT \"notnull\" FROM pragma_table_info('tbl_TrnMan') WHERE name = "
                                       "'Damt'"))
                  .ToInt(),
        0);
}

// A database of a newer program is refused in words that name the version it needs (the one that
// brought its structure up), and left alone; each structure step this program runs names its own.
TEST_F(MigrationsTest, ADatabaseOfANewerProgramIsRefusedAndLeftAlone)
{
    CompanyFiles::PrepareProgramFolder();
    {
        Database list = CompanyFiles::OpenCompanyList();
        EXPECT_EQ(list.UserVersion(), CompanyListSchemaVersion());
        EXPECT_EQ(Migrations::MadeByProgram(list), Migrations::ProgramVersion());
        // As the next version leaves it.
        list.Execute(QStringLiteral("UPDATE tbl_ProgramVersion SET Structure = ?, Program = '9.1.0'"),
            CompanyListSchemaVersion() + 1);
        list.SetUserVersion(CompanyListSchemaVersion() + 1);
    }
    const QString list = QDir::toNativeSeparators(Paths::CompanyListDatabase());
    const QString refusal = QStringLiteral(
        "The Company List Was Made By A Newer Version Of The Program...\n%1 needs TakaBooks 9.1.0 or later; "
        "this workstation has TakaBooks %2.\nInstall TakaBooks 9.1.0 on this workstation: once a newer "
        "version has started on a shared program folder, every workstation moves to it.")
                                .arg(list, Migrations::ProgramVersion());
    try {
        CompanyFiles::OpenCompanyList();
        ADD_FAILURE() << "a newer list was opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), refusal);
        // Told as it is, not as an error of the list's.
        EXPECT_EQ(DatabaseFaults::Told(e, DatabaseFaults::CompanyListNotOpened), refusal);
    }
    EXPECT_EQ(Database::Open(Paths::CompanyListDatabase()).UserVersion(), CompanyListSchemaVersion() + 1);

    const QString path = TempPath(QStringLiteral("new.Zorb"));
    Database db = CompanyAtVersion(path, TemplateSchemaVersion());
    EXPECT_EQ(Migrations::MadeByProgram(db), Migrations::ProgramVersion());
    db.SetUserVersion(TemplateSchemaVersion() + 1);
    EXPECT_TRUE(Migrations::IsNewerThanProgram(db, Target::Company));
    // A newer database that does not say which version made it still says it is newer.
    db.ExecScript(QStringLiteral("DELETE FROM tbl_ProgramVersion"));
    try {
        Migrations::Run(db, Target::Company);
        ADD_FAILURE() << "a newer company was brought up";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The Company Was Made By A Newer Version Of The "
                                                          "Program...\n%1 needs a newer version of TakaBooks")
                                               .arg(QDir::toNativeSeparators(path))))
            << e.Message().toStdString();
    }
}

TEST_F(MigrationsTest, TheCompanyListOfTheFirstReleaseIsBroughtUpAtStart)
{
    QDir().mkpath(Paths::ProgramFolder());
    QFile::remove(Paths::CompanyListDatabase());
    {
        Database list = Database::Open(Paths::CompanyListDatabase(), Database::Mode::ReadWriteCreate);
        list.ExecScript(ReadFile(SourceFolder() + QStringLiteral("/src/db/schema/companylist.sql")));
        list.SetUserVersion(1);
        list.Execute(QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, "
                                    "PasswordAdministrator) VALUES ('A', 'A', 'hash of the owner')"));
        // A company made later by the first release got an empty administrator password.
        list.Execute(QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, "
                                    "PasswordAdministrator) VALUES ('B', 'B', '')"));
    }
    Database list = CompanyFiles::OpenCompanyList();
    EXPECT_EQ(list.UserVersion(), CompanyListSchemaVersion());
    EXPECT_EQ(list.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster")).ToInt(), 2);
    // One administrator password for the list: the oldest row's, in every row.
    EXPECT_EQ(list.Scalar(QStringLiteral("SELECT group_concat(DISTINCT PasswordAdministrator) FROM "
                                         "tbl_CompanyMaster"))
                  .ToText(),
        QStringLiteral("hash of the owner"));
}

} // namespace
