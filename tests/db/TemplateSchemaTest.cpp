/*
 * Checks the template database against what the code expects of it: version, column types, fixed
 * rows, in-use flags and indexes. Most tests read the template through the one read-only
 * connection opened in SetUp; the test that deletes rows works on a writable copy. The last test
 * leaves the template and adds up money in a company database.
 */
#include "db/CompanyFiles.h"
#include "db/OneRowTables.h"
#include "db/SchemaVersion.h"
#include "platform/Paths.h"

#include "TestFixtures.h"
#include "platform/Recordset.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The template as shipped, read without changing it.
class TemplateSchema : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        db = Database::Open(Paths::TemplateDatabase(), Database::Mode::ReadOnly);
    }
    QStringList Tables() const
    {
        QStringList names;
        // The NOT LIKE leaves out SQLite's own tables, such as sqlite_sequence, which follow none
        // of the rules checked here.
        Statement st = db.Query(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
        while (st.Step())
            names << st.GetText(QStringLiteral("name"));
        return names;
    }
    QString Plan(const QString& sql) const
    {
        QStringList details;
        Statement st = db.Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        // SQLite numbers parameters from 1. The statement is only planned, not run, so the same
        // value 1 can fill an account, a date or a lot number.
        for (int i = 1; i <= st.ParameterCount(); ++i)
            st.Bind(i, Value(1));
        while (st.Step())
            details << st.GetText(QStringLiteral("detail"));
        return details.join(u'\n');
    }
    int Count(const QString& sql) const { return int(db.Scalar(sql).ToInt()); }
    Database db;
};

TEST_F(TemplateSchema, CarriesItsStructureVersion)
{
    EXPECT_EQ(db.UserVersion(), TemplateSchemaVersion());
    // A new SQLite database has user version 0, so a template that was never stamped would agree
    // with a constant of 0. This line rules that out.
    EXPECT_GT(TemplateSchemaVersion(), 0);
    Database list = CompanyFiles::OpenCompanyList();
    EXPECT_EQ(list.UserVersion(), CompanyListSchemaVersion());
}

TEST_F(TemplateSchema, ColumnsUseTheProgramsTypesAndTextIgnoresCase)
{
    // SQLite accepts any word as a column type, so a misspelt one raises no error when the table
    // is created. The comparison minds case: "integer" would fail.
    const QStringList allowed { "INTEGER", "MONEY", "REAL", "TEXT", "DATE", "DATETIME", "BOOLEAN" };
    for (const QString& table : Tables()) {
        const QString create
            = db.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), table).ToText();
        Statement st = db.Query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), table);
        while (st.Step()) {
            const QString column = st.GetText(QStringLiteral("name"));
            const QString type = st.GetText(QStringLiteral("type"));
            EXPECT_TRUE(allowed.contains(type)) << QString(table + u'.' + column + u' ' + type).toStdString();
            if (type == QStringLiteral("TEXT")) {
                const QRegularExpression nocase(QStringLiteral("[\\s(,]\"?")
                    + QRegularExpression::escape(column)
                    + QStringLiteral("\"?\\s+TEXT\\s+COLLATE\\s+NOCASE\\b"));
                EXPECT_TRUE(nocase.match(create).hasMatch()) << QString(table + u'.' + column).toStdString();
            }
        }
    }
}

TEST_F(TemplateSchema, ShipsTheFixedAccountsWithTheirPlaceholderRows)
{
    for (int code : { 1, 2, 3, 6 }) {
        EXPECT_EQ(
            Count(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster WHERE Code = %1").arg(code)), 1)
            << code;
    }
    // Every shipped account has exactly one placeholder ledger row, with zero amounts, and a group
    // that exists in a category that exists.
    EXPECT_EQ(Count(QStringLiteral(
                  "SELECT count(*) FROM tbl_AccountMaster a WHERE (SELECT count(*) FROM tbl_TrnMan t "
                  "WHERE t.AccCode = a.Code AND t.Type = 'ZZZ' AND t.Damt = 0 AND t.Camt = 0) <> 1")),
        0);
    // The check above counts placeholder rows per account and would not notice other rows beside
    // them. This one makes sure that no real entry is shipped in the ledger.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type <> 'ZZZ'")), 0);
    // The LEFT JOIN keeps an account whose group is not found and gives it a NULL g.Code, so the
    // count is the number of accounts without a group. The next check does the same for groups and
    // categories.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster a LEFT JOIN tbl_GroupMaster g "
                                   "ON g.Code = a.GrpCode WHERE g.Code IS NULL")),
        0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_GroupMaster g LEFT JOIN tbl_GroupCategory c "
                                   "ON c.Code = g.Category WHERE c.Code IS NULL")),
        0);
}

TEST_F(TemplateSchema, ShipsTheFixedGroupsCategoriesAndCodes)
{
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_GroupMaster WHERE Code IN "
                                   "('2500','SALE','PURC','CLST','OPST','CASH')")),
        6);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_GroupCategory WHERE Code IN (1001,1002,1003)")), 3);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_MainGroupMaster WHERE Code IN ('6000','6500')")), 2);
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT Name FROM tbl_InvoiceDocumentTypeMaster WHERE Code = 1")).ToText(),
        QStringLiteral("INVOICE"));
    // DISTINCT keeps a repeated month from hiding a missing one: twelve rows with month 4 twice
    // and no month 5 count as 11.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(DISTINCT MonthNo) FROM tbl_Month WHERE MonthNo BETWEEN 1 AND 12")),
        12);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_CompanyTerms")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_InvoiceTaxInformationMaster")), 0);
}

TEST_F(TemplateSchema, TheInUseFlagsAreOneRowOfNo)
{
    const QStringList columns = db.TableColumns(QStringLiteral("tbl_TempTablesInUse"));
    // This has to be an ASSERT, because the lines below index into the list and would read past
    // its end if it were shorter. The names at fixed positions catch a column that was inserted or
    // moved while the total stayed at 54.
    ASSERT_EQ(columns.size(), 54);
    EXPECT_EQ(columns.first(), QStringLiteral("TempLedgerInUse"));
    EXPECT_EQ(columns[4], QStringLiteral("TempReconcillationInUse"));
    EXPECT_EQ(columns[26], QStringLiteral("TempDygIIFmt1LotRegister"));
    EXPECT_EQ(columns.last(), QStringLiteral("TempSharesLotToLotTradeTime"));
    Recordset rs = Recordset::Open(db, QStringLiteral("SELECT * FROM tbl_TempTablesInUse"));
    ASSERT_EQ(rs.RecordCount(), 1);
    for (const QString& c : columns)
        EXPECT_EQ(rs.GetText(c), QStringLiteral("NO")) << qPrintable(c);
}

// Every table the template ships with one row and no code of its own is a row the program rewrites
// in place, and a company that lost it gets it back as the template has it: the flags all "NO".
TEST_F(TemplateSchema, EveryOneRowTableIsPutBackAsTheTemplateHasIt)
{
    const QStringList declared = OneRowTables::Names();
    // Written whole by each structure step, read only to name the version that made the company.
    const QString versionRow = QStringLiteral("tbl_ProgramVersion");
    for (const QString& table : Tables()) {
        if (table == versionRow)
            continue;
        // A table with a Code column holds coded records, so having a single row does not make it
        // a one-row table. The column name is compared without regard to case.
        const bool coded = db.TableColumns(table).contains(QStringLiteral("Code"), Qt::CaseInsensitive);
        if (!coded && Count(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)) == 1) {
            EXPECT_TRUE(declared.contains(table)) << table.toStdString();
        }
    }
    const QString path = TempPath(QStringLiteral("lost.Zorb"));
    ASSERT_TRUE(QFile::copy(Paths::TemplateDatabase(), path));
    // QFile::copy carries the permissions over, so a copy of a write-protected template could not
    // be opened for writing without this.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Database company = Database::Open(path);
    for (const QString& table : declared)
        company.Execute(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    // The second round meets tables that already have their row and must add nothing. A PutBack
    // that inserted blindly would leave two rows, and the counts below would be 2.
    for (int twice = 0; twice < 2; ++twice)
        OneRowTables::PutBack(company);
    for (const QString& table : declared) {
        EXPECT_EQ(company.Scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).ToInt(), 1)
            << table.toStdString();
    }
    // A row count of 1 would also be met by a row of empty values, so each flag is read as well.
    for (const QString& c : company.TableColumns(QStringLiteral("tbl_TempTablesInUse")))
        EXPECT_EQ(company.Scalar(QStringLiteral("SELECT \"%1\" FROM tbl_TempTablesInUse").arg(c)).ToText(),
            QStringLiteral("NO"))
            << c.toStdString();
}

TEST_F(TemplateSchema, LookupsByAccountSerialAndLotReadAnIndex)
{
    const struct {
        const char* what;
        const char* sql;
    } lookups[] = {
        { "ledger by account",
            "SELECT SUM(Damt) - SUM(Camt) FROM tbl_TrnMan WHERE AccCode = ?1 AND Date <= ?2" },
        { "ledger by account and period",
            "SELECT * FROM tbl_TrnMan WHERE AccCode = ?1 AND Date BETWEEN ?2 AND ?3 ORDER BY Date" },
        { "document rows by serial", "SELECT * FROM tbl_TrnMan WHERE SrNo = ?1 AND Type = ?2" },
        { "sale bill by serial", "SELECT * FROM tbl_SalMan WHERE SrNo = ?1 AND Type = ?2" },
        { "sale lines by serial", "SELECT * FROM tbl_SalTrn WHERE SrNo = ?1 AND Type = ?2" },
        { "purchase bill by serial", "SELECT * FROM tbl_PurMan WHERE SrNo = ?1 AND Type = ?2" },
        { "journal lines by serial", "SELECT * FROM tbl_JournalTrn WHERE SrNo = ?1" },
        { "lot by number", "SELECT * FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo = ?1" },
        { "dispatch lines by lot", "SELECT * FROM tbl_DygIIFmt1InvoiceTrn WHERE LotNo = ?1" },
    };
    for (const auto& l : lookups) {
        const QString plan = Plan(QString::fromLatin1(l.sql));
        // SQLite names the index in the plan when it uses one, while a plain read of the whole
        // table says just SCAN. A search by rowid reads "USING INTEGER PRIMARY KEY" and would not
        // pass either.
        EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX"))
            || plan.contains(QStringLiteral("USING COVERING INDEX")))
            << l.what << ": " << qPrintable(plan);
    }
}

class MoneyColumns : public CompanyTest { };

TEST_F(MoneyColumns, SumExactlyInTheDatabase)
{
    // One transaction holds all 20,000 inserts. Without it each insert would be committed on its
    // own, which is far slower.
    Transaction tx(Db());
    Statement st = Db().Prepare(QStringLiteral("INSERT INTO tbl_TrnMan (SrNo, Type, Date, AccCode, "
                                               "RefAccCode, Damt, Camt) VALUES (?, 'JOU', ?, ?, ?, ?, ?)"));
    // 10,000 journal pairs of 0.10 and 33.33: debits and credits of each account net to zero.
    for (int i = 0; i < 10000; ++i) {
        const Money amount
            = Money::FromText(i % 2 ? QStringLiteral("0.10") : QStringLiteral("33.33")).value();
        // Each pair debits account 101 and credits account 102 with the same amount, so the table
        // as a whole nets to zero. The statement must be reset after each Exec, as SQLite refuses
        // new values on a statement that is still in progress.
        st.BindAll(i, QDate(2026, 4, 1), 101, 102, amount, Money());
        st.Exec();
        st.Reset();
        st.BindAll(i, QDate(2026, 4, 1), 102, 101, Money(), amount);
        st.Exec();
        st.Reset();
    }
    tx.Commit();
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT SUM(Damt) - SUM(Camt) FROM tbl_TrnMan")).ToMoney(), Money());
    // Even numbers take 33.33 and odd ones 0.10, 5,000 times each: 166,650.00 + 500.00 =
    // 167,150.00.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT SUM(Damt) FROM tbl_TrnMan WHERE AccCode = 101")).ToMoney(),
        Money::FromText(QStringLiteral("167150.00")).value());
    // SUM gives an integer only when every value it adds is one. A single amount stored as REAL
    // would turn the total into floating point, where 0.10 has no exact form.
    EXPECT_TRUE(Db().Scalar(QStringLiteral("SELECT typeof(SUM(Damt)) FROM tbl_TrnMan")).ToText()
        == QStringLiteral("integer"));
}

} // namespace
