#include "report/SelectionFormula.h"

#include "DataRow.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

ReportData Shape(const QString& source, std::vector<ReportColumn> columns)
{
    ReportData d;
    d.Source = source;
    d.SetColumns(std::move(columns));
    return d;
}

ReportValue NoFormula(const QString& name)
{
    if (name == QStringLiteral("Title"))
        return QStringLiteral("SHAH'S TEXTILES");
    if (name == QStringLiteral("SubHeader"))
        return QStringLiteral("From 01/04/2026 to 31/03/2027");
    throw ReportError(QStringLiteral("no formula ") + name);
}

QString Params(const SqlCondition& c)
{
    QStringList out;
    for (const Value& v : c.Params)
        out << (v.IsInt() ? QStringLiteral("#") + v.ToText() : v.ToText());
    return out.join(QStringLiteral(", "));
}

struct Case {
    const char* Source;
    const char* Formula;
    const char* Sql;
    const char* Params;
};

// Formula texts as the report windows write them, each with the condition and bound values it
// must give: dates as date ranges, like with its wildcards, and, the always-true forms, quotes
// and wildcards inside values, money compared in ten-thousandths.
const Case Cases[] = {
    { "qry_JournalReport", "{qry_JournalReport.Date} in Date (2026,04,01) to Date (2027,03,31)",
        "(\"Date\" >= ? AND \"Date\" < ?)", "2026-04-01, 2027-04-01" },
    { "qry_JournalReport", "{@Title}={@Title}", "", "" },
    { "qry_JournalReport", "{@SubHeader}={@SubHeader}", "", "" },
    { "qry_LotIssueEntryReport",
        "{qry_LotIssueEntryReport.PartyName} like 'SHAH*' and ({qry_LotIssueEntryReport.ChallanDate} in Date "
        "(2026,04,01) to Date (2026,06,15))",
        "(\"PartyName\" LIKE ? ESCAPE '\\' AND (\"ChallanDate\" >= ? AND \"ChallanDate\" < ?))",
        "SHAH%, 2026-04-01, 2026-06-16" },
    { "qry_LotIssueEntryReport",
        "{qry_LotIssueEntryReport.PartyName} like '*' and ({qry_LotIssueEntryReport.ChallanDate} in Date "
        "(2026,04,01) to Date (2026,06,15))",
        "(\"PartyName\" LIKE ? ESCAPE '\\' AND (\"ChallanDate\" >= ? AND \"ChallanDate\" < ?))",
        "%, 2026-04-01, 2026-06-16" },
    { "tbl_AccountMaster", "{tbl_AccountMaster.Code} = 5", "\"Code\" = ?", "#5" },
    { "qry_Invoice", "{qry_Invoice.SerialNo} >=5 and {qry_Invoice.SerialNo} <= 9",
        "(\"SerialNo\" >= ? AND \"SerialNo\" <= ?)", "#5, #9" },
    { "qry_CashBankEntryReports",
        "{qry_CashBankEntryReports.SrNo} =12 and {qry_CashBankEntryReports.Type} = 'BSB'",
        "(\"SrNo\" = ? AND \"Type\" = ? COLLATE NOCASE)", "#12, BSB" },
    { "qry_LotReceiveEntryReport",
        "({qry_LotReceiveEntryReport.FirmName} = 'D'Souza & Sons') and ({qry_LotReceiveEntryReport.PmtRecd} "
        "= 'NO') and ({qry_LotReceiveEntryReport.InvoiceDate} in Date (2026,04,01) to Date (2026,06,15))",
        "((\"FirmName\" = ? COLLATE NOCASE AND \"PmtRecd\" = ? COLLATE NOCASE) AND (\"InvoiceDate\" >= ? AND "
        "\"InvoiceDate\" < ?))",
        "D'Souza & Sons, NO, 2026-04-01, 2026-06-16" },
    { "qry_ChallanReports", "{qry_ChallanReports.PartyName} = 'O''Brien'", "\"PartyName\" = ? COLLATE NOCASE",
        "O'Brien" },
    { "qry_ChallanReports", "{qry_ChallanReports.PartyName} like '50%_OFF*'",
        "\"PartyName\" LIKE ? ESCAPE '\\'", "50\\%\\_OFF%" },
    { "qry_AmountSelectionRange",
        "({qry_AmountSelectionRange.Damt} <> 0) and {qry_AmountSelectionRange.Damt} >= 1000.5 and "
        "{qry_AmountSelectionRange.Damt} <= 5000",
        "((\"Damt\" <> ? AND \"Damt\" >= ?) AND \"Damt\" <= ?)", "#0, #10005000, #50000000" },
    { "qry_AccountMasterGroupReport",
        "{qry_AccountMasterGroupReport.Group Name}  = 'SUNDRY DEBTORS' or "
        "{qry_AccountMasterGroupReport.Group Name}  = 'BANKS'",
        "(\"Group Name\" = ? COLLATE NOCASE OR \"Group Name\" = ? COLLATE NOCASE)", "SUNDRY DEBTORS, BANKS" },
    { "tbl_TempAccountValuesMonthly", "({GroupName}  <> 'A') and ({AccName}  <> 'B')",
        "(\"GroupName\" <> ? COLLATE NOCASE AND \"AccName\" <> ? COLLATE NOCASE)", "A, B" },
    { "qry_ItemConsumptionReports",
        "({qry_ItemConsumptionReports.ItemName} = 'YARN') and {qry_ItemConsumptionReports.InvoiceDate} in "
        "Date(2026,04,01) to Date(2026,06,15)",
        "(\"ItemName\" = ? COLLATE NOCASE AND (\"InvoiceDate\" >= ? AND \"InvoiceDate\" < ?))",
        "YARN, 2026-04-01, 2026-06-16" },
    { "qry_JournalReport", "{qry_JournalReport.Date} = Date (2026,05,01)", "(\"Date\" >= ? AND \"Date\" < ?)",
        "2026-05-01, 2026-05-02" },
    { "qry_JournalReport", "{@Title} = 'OTHER' or {qry_JournalReport.SrNo} in [1, 3]",
        "(\"SrNo\" = ? OR \"SrNo\" = ?)", "#1, #3" },
    { "qry_JournalReport", "not ({qry_JournalReport.SrNo} > 2)", "NOT (\"SrNo\" > ?)", "#2" },
};

ReportData ShapeFor(const QString& source)
{
    using A = SqlComparison::Affinity;
    const std::vector<ReportColumn> columns { { QStringLiteral("Date"), ColumnKind::Date },
        { QStringLiteral("ChallanDate"), ColumnKind::Date },
        { QStringLiteral("InvoiceDate"), ColumnKind::Date },
        { QStringLiteral("PartyName"), ColumnKind::Plain, A::Text },
        { QStringLiteral("FirmName"), ColumnKind::Plain, A::Text },
        { QStringLiteral("PmtRecd"), ColumnKind::Plain, A::Text },
        { QStringLiteral("Code"), ColumnKind::Plain, A::Integer },
        { QStringLiteral("SerialNo"), ColumnKind::Plain, A::Integer },
        { QStringLiteral("SrNo"), ColumnKind::Plain, A::Integer },
        { QStringLiteral("Type"), ColumnKind::Plain, A::Text }, { QStringLiteral("Damt"), ColumnKind::Money },
        { QStringLiteral("Group Name"), ColumnKind::Plain, A::Text },
        { QStringLiteral("GroupName"), ColumnKind::Plain, A::Text },
        { QStringLiteral("AccName"), ColumnKind::Plain, A::Text },
        { QStringLiteral("ItemName"), ColumnKind::Plain, A::Text } };
    return Shape(source, columns);
}

TEST(SelectionFormula, CompilesTheFormsReportWindowsWrite)
{
    for (const Case& c : Cases) {
        const ReportData shape = ShapeFor(QString::fromUtf8(c.Source));
        const SqlCondition sql = SelectionFormula::Compile(QString::fromUtf8(c.Formula), shape, NoFormula);
        EXPECT_EQ(sql.Sql, QString::fromUtf8(c.Sql)) << c.Formula;
        EXPECT_EQ(Params(sql), QString::fromUtf8(c.Params)) << c.Formula;
    }
}

TEST(SelectionFormula, RefusesWhatItCannotBind)
{
    const ReportData shape = ShapeFor(QStringLiteral("qry_JournalReport"));
    for (const char* bad : {
             "{qry_JournalReport.Nope} = 1", // no such column
             "{qry_Other.SrNo} = 1", // another table
             "{@Missing} = 'x'", // no such formula
             "Month({qry_JournalReport.Date}) = 4", // a function of a field cannot be bound
             "{qry_JournalReport.PartyName} like {qry_JournalReport.Type}",
             "{qry_JournalReport.SrNo} = 'unterminated",
             "{qry_JournalReport.SrNo} = 1; DROP TABLE x",
             // Read silently wrong before: as Damt > 0, as an empty date, as Damt = 0.
             "{qry_JournalReport.Damt} > ٥٠٠",
             "{qry_JournalReport.Date} = Date (2026,13,45)",
             "{qry_JournalReport.Damt} = 'abc'",
             "{qry_JournalReport.Damt} in ['1,000', 5]",
         })
        EXPECT_THROW(SelectionFormula::Compile(QString::fromUtf8(bad), shape, NoFormula), ReportError) << bad;
}

TEST(SelectionFormula, NamesOfOtherTablesAndRenamedFieldsBindWhereTheReportSaysSo)
{
    ReportData shape = ShapeFor(QStringLiteral("qry_Envelope"));
    shape.OtherNames << QStringLiteral("tbl_AccountMaster");
    shape.FieldMap.insert(QStringLiteral("tbl_groupmaster.name"), QStringLiteral("GroupName"));
    EXPECT_EQ(SelectionFormula::Compile(QStringLiteral("{tbl_AccountMaster.Code} = 5"), shape, NoFormula).Sql,
        QStringLiteral("\"Code\" = ?"));
    EXPECT_EQ(SelectionFormula::Compile(QStringLiteral("{tbl_GroupMaster.Name} = 'X'"), shape, NoFormula).Sql,
        QStringLiteral("\"GroupName\" = ? COLLATE NOCASE"));
}

TEST(SelectionFormula, SortFieldsBecomeAnOrder)
{
    const ReportData shape = ShapeFor(QStringLiteral("qry_LotIssueEntryReport"));
    std::vector<SelectionFormula::SortKey> keys;
    for (const char* s :
        { "+{qry_LotIssueEntryReport.PartyName}", "", "-{qry_LotIssueEntryReport.ChallanDate}" })
        keys.push_back(SelectionFormula::ParseSortField(QString::fromUtf8(s), shape));
    EXPECT_EQ(
        SelectionFormula::OrderBy(keys, shape), QStringLiteral("\"PartyName\" ASC, \"ChallanDate\" DESC"));
    EXPECT_THROW(SelectionFormula::ParseSortField(QStringLiteral("+{qry_LotIssueEntryReport.Nope}"), shape),
        ReportError);
}

// The compiled conditions select the right rows: names with quotes and wildcard characters,
// dates stored with and without a time, money in ten-thousandths.
TEST(SelectionFormula, SelectsTheRightRows)
{
    Database db = Database::OpenMemory();
    db.ExecScript(
        QStringLiteral("CREATE TABLE tbl_T (Name TEXT COLLATE NOCASE, Date DATE, Amt MONEY);"
                       "INSERT INTO tbl_T VALUES ('D''Souza', '2026-04-01', 12345000),"
                       " ('50% OFF', '2026-04-30 18:30:00', 10005000), ('50X OFF', '2026-05-01', 10004999),"
                       " ('shah & co', '2027-03-31', 0), ('SHAH', '2026-03-31', 50000000);"));
    ReportData shape = ReportData::Describe(db, QStringLiteral("tbl_t"));
    ASSERT_EQ(shape.Columns[2].Kind, ColumnKind::Money);
    ASSERT_EQ(shape.Columns[1].Kind, ColumnKind::Date);
    struct Row {
        const char* Formula;
        const char* Names;
    };
    const Row rows[] = {
        { "{tbl_T.Name} = 'D'Souza'", "D'Souza" },
        { "{tbl_T.Name} like '50%*'", "50% OFF" },
        { "{tbl_T.Name} like 'shah*'", "shah & co, SHAH" },
        { "{tbl_T.Date} in Date (2026,04,01) to Date (2026,04,30)", "D'Souza, 50% OFF" },
        { "{tbl_T.Amt} >= 1000.5", "D'Souza, 50% OFF, SHAH" },
        { "{tbl_T.Amt} = 0 or {tbl_T.Date} < Date (2026,04,01)", "shah & co, SHAH" },
        { "{@Title}={@Title}", "D'Souza, 50% OFF, 50X OFF, shah & co, SHAH" },
        // A condition used as a number keeps its brackets in the SQL.
        { "({tbl_T.Amt} >= 1000.5) * 2 = 2", "D'Souza, 50% OFF, SHAH" },
        { "({tbl_T.Name} like 'shah*') * 1 = 1", "shah & co, SHAH" },
        { "-({tbl_T.Name} = 'SHAH') = -1", "SHAH" },
    };
    for (const Row& r : rows) {
        ReportData data = shape;
        data.Fetch(db, SelectionFormula::Compile(QString::fromUtf8(r.Formula), data, NoFormula),
            QStringLiteral("rowid"));
        QStringList names;
        for (const auto& row : data.Rows)
            names << row[0].ToText();
        EXPECT_EQ(names.join(QStringLiteral(", ")), QString::fromUtf8(r.Names)) << r.Formula;
    }
}

// A name typed for a prefix match keeps its own stars, question marks and brackets as
// themselves, in the compiled SQL and in memory alike.
TEST(SelectionFormula, BracketedWildcardsMatchThemselves)
{
    Database db = Database::OpenMemory();
    db.ExecScript(
        QStringLiteral("CREATE TABLE tbl_W (Name TEXT COLLATE NOCASE);"
                       "INSERT INTO tbl_W VALUES ('A*B MILLS'), ('AXB MILLS'), ('A?C'), ('A[1]'), ('A1');"));
    const ReportData shape = ReportData::Describe(db, QStringLiteral("tbl_W"));
    const std::pair<const char*, const char*> cases[] = {
        { "A*B", "A*B MILLS" },
        { "a?", "A?C" },
        { "A[", "A[1]" },
        { "", "A*B MILLS, AXB MILLS, A?C, A[1], A1" },
    };
    for (const auto& [typed, names] : cases) {
        const QString pattern = Expression::LikeLiteral(QString::fromUtf8(typed)) + u'*';
        ReportData data = shape;
        data.Fetch(db,
            SelectionFormula::Compile(
                QStringLiteral("{tbl_W.Name} like ") + Expression::Quote(pattern), data, NoFormula),
            QStringLiteral("rowid"));
        QStringList sql;
        for (const auto& row : data.Rows)
            sql << row[0].ToText();
        EXPECT_EQ(sql.join(QStringLiteral(", ")), QString::fromUtf8(names)) << typed;
        const QRegularExpression rx(
            Expression::LikeToRegex(pattern), QRegularExpression::CaseInsensitiveOption);
        QStringList memory;
        for (const char* n : { "A*B MILLS", "AXB MILLS", "A?C", "A[1]", "A1" })
            if (rx.match(QString::fromUtf8(n)).hasMatch())
                memory << QString::fromUtf8(n);
        EXPECT_EQ(memory, sql) << typed;
    }
}

// An empty value compared is unknown and its row left out, by the compiled SQL and by the
// evaluator over rows a window hands in alike; "<> 'A'" kept the empty name's row in memory.
TEST(SelectionFormula, EmptyValuesSelectAlikeInSqlAndInMemory)
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral("CREATE TABLE tbl_N (Id INTEGER, Name TEXT COLLATE NOCASE, Amt MONEY);"
                                 "INSERT INTO tbl_N VALUES (1, 'A', 10000), (2, NULL, NULL), (3, 'B', 0);"));
    ReportData all = ReportData::Describe(db, QStringLiteral("tbl_N"));
    all.Fetch(db, {}, QStringLiteral("rowid"));
    const std::pair<const char*, const char*> cases[] = {
        { "{Name} <> 'A'", "3" }, { "not ({Name} = 'A')", "3" }, { "{Amt} <> 1", "3" },
        { "{Name} = 'A' or {Amt} = 0", "1, 3" }, { "not ({Name} in ['A'])", "3" },
        { "not ({Amt} in 0 to 0.5)", "1" }, { "{Amt} + 1 >= 1", "1, 3" },
        { "{Name} & 'x' = 'x'", "2" }, // joined, the empty name is an empty text
    };
    for (const auto& [formula, ids] : cases) {
        const ExprPtr parsed = Expression::Parse(QString::fromUtf8(formula));
        QStringList inMemory, inSql;
        for (size_t r = 0; r < all.Rows.size(); ++r) {
            DataRow ctx(all, r, NoFormula);
            if (Evaluate(*parsed, ctx).ToBool())
                inMemory << all.Rows[r][0].ToText();
        }
        ReportData data = all;
        data.Fetch(db, SelectionFormula::Compile(*parsed, data, NoFormula), QStringLiteral("rowid"));
        for (const auto& row : data.Rows)
            inSql << row[0].ToText();
        EXPECT_EQ(inMemory.join(QStringLiteral(", ")), QString::fromUtf8(ids)) << formula;
        EXPECT_EQ(inSql.join(QStringLiteral(", ")), QString::fromUtf8(ids)) << formula;
    }
}

} // namespace

namespace {

// Rows of the kinds where the two ways of selecting used to part: numbers kept as text in a column
// without a type, letters outside ASCII, the last day ISO dates can write, amounts below a paisa.
Database MixedRows()
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral(
        "CREATE TABLE tbl_X (Id INTEGER, Name TEXT COLLATE NOCASE, Note TEXT, Misc, Date DATE, Amt MONEY,"
        " Qty REAL);"
        "INSERT INTO tbl_X VALUES (1, 'é', 'É', '3', '9999-12-31', 1, 1.5),"
        " (2, 'É', 'x', '10', '2026-04-01', 2, 0.00015), (3, 'a', 'A', 4, NULL, 49, 0.00005),"
        " (4, 'b', 'B', 'abc', '9999-12-31 23:59:59', NULL, '1.50');"));
    return db;
}

// The ids of the rows a formula selects, by the evaluator over rows handed in and by the compiled SQL.
std::pair<QString, QString> SelectedBoth(const Database& db, const QString& formula)
{
    ReportData all = ReportData::Describe(db, QStringLiteral("tbl_X"));
    all.Fetch(db, {}, QStringLiteral("rowid"));
    const ExprPtr parsed = Expression::Parse(formula);
    QStringList inMemory, inSql;
    for (size_t r = 0; r < all.Rows.size(); ++r) {
        DataRow ctx(all, r, NoFormula);
        if (Evaluate(*parsed, ctx).ToBool())
            inMemory << all.Rows[r][0].ToText();
    }
    ReportData data = all;
    data.Fetch(db, SelectionFormula::Compile(*parsed, data, NoFormula), QStringLiteral("rowid"));
    for (const auto& row : data.Rows)
        inSql << row[0].ToText();
    return { inMemory.join(QStringLiteral(", ")), inSql.join(QStringLiteral(", ")) };
}

} // namespace

// Both ways select what SQLite means: a number is below every text unless the column's type turns
// one into the other, letters compare without case in ASCII only, a date bound of 31/12/9999 is
// a bound, two text columns compare without case, and an amount beside a real is not rounded first.
TEST(SelectionFormula, MixedTypesSelectAsSqlMeansThemInSqlAndInMemory)
{
    const Database db = MixedRows();
    const std::pair<const char*, const char*> cases[] = {
        { "{Misc} < 5", "3" }, // '3' in a column without a type is a text, above every number
        { "{Misc} > 5", "1, 2, 4" },
        { "{Misc} = '3'", "1" },
        { "{Note} < 5", "" }, // a text column reads 5 as the text '5'
        { "{Note} > 5", "1, 2, 3, 4" },
        { "{Qty} = '1.50'", "1, 4" }, // a real column reads the quoted number as a number
        { "{Qty} = 1.5", "1, 4" },
        { "{Name} = 'É'", "2" },
        { "{Name} = 'A'", "3" },
        { "{Name} like 'é*'", "1" },
        { "{Name} like 'A*'", "3" },
        { "{Name} = {Note}", "3, 4" },
        { "{Note} = {Name}", "3, 4" },
        { "{Date} <= Date (9999,12,31)", "1, 2, 4" },
        { "{Date} = Date (9999,12,31)", "1, 4" },
        { "{Date} > Date (9999,12,31)", "" },
        { "{Date} in Date (2026,01,01) to Date (9999,12,31)", "1, 2, 4" },
        { "{Date} < Date (10000,01,01)", "1, 2, 4" },
        { "{Date} >= Date (-5,01,01)", "1, 2, 4" },
        { "{Amt} = {Qty}", "" }, // 0.00015 is not two ten-thousandths
        { "{Amt} > {Qty}", "2, 3" },
        { "{Amt} = 0.0002", "2" },
        // Joined and matched as the evaluator writes them out.
        { "{Amt} & ' Rs' = '0.00 Rs'", "1, 2, 3" },
        { "{Amt} like '0.0?'", "1, 2, 3" },
        { "{Date} like '31/12/*'", "1, 4" },
        { "{Qty} & '' = '1.5'", "1, 4" },
        { "{Misc} & {Name} = '4a'", "3" },
    };
    for (const auto& [formula, ids] : cases) {
        const auto [inMemory, inSql] = SelectedBoth(db, QString::fromUtf8(formula));
        EXPECT_EQ(inMemory.toStdString(), ids) << "in memory: " << formula;
        EXPECT_EQ(inSql.toStdString(), ids) << "in SQL: " << formula;
    }
}

// What SQL cannot be made to mean as the evaluator does is refused with a message.
TEST(SelectionFormula, RefusesWhatSqlWouldReadOtherwise)
{
    const Database db = MixedRows();
    const ReportData shape = ReportData::Describe(db, QStringLiteral("tbl_X"));
    for (const char* bad : {
             "{Amt} * 0.5 = 0.0001", // rounded to a ten-thousandth in memory, not in SQL
             "{Amt} / 3 > 0",
             "{Amt} * {Amt} > 0",
             "{Amt} + {Qty} > 0",
             "{Misc} + 1 > 4", // 'abc' + 1 is 1 in SQL
             "{Name} + 1 > 4",
             "{Qty} + '1' > 4", // '1' + 1 joins texts in memory
             "-{Note} < 0",
             "{Date} + 1 > Date (2026,04,01)",
             "{Date} = 5",
             "{Date} = 'abc'",
             "{Date} = {Name}",
             "{Amt} = Date (2026,04,01)",
             "{Misc}",
             "not {Note}",
         })
        EXPECT_THROW(SelectionFormula::Compile(QString::fromUtf8(bad), shape, NoFormula), ReportError) << bad;
}
