/*
 * Checks the comparison and text rules of SqlComparison against SQLite itself, so that expected
 * results come from live queries rather than from tables written by hand. The tests open in-memory
 * databases, bind C++ values to a small SELECT and hold its answer beside what the C++ function
 * returns. For comparisons the query yields 1, 0 or -1 with the sign reversed, so the tests negate
 * it before matching.
 */
#include "platform/SqlComparison.h"
#include "platform/Database.h"

#include <gtest/gtest.h>

namespace {

using SqlComparison::Affinity;

// Keeps the storage kinds apart in failure messages: the same three reads as int 3, real 3.0 or
// '3' in quotes, which decides how it compares.
std::string StoredValueText(const Value& v)
{
    if (v.IsNull())
        return "NULL";
    if (v.IsInt())
        return "int " + std::to_string(v.ToInt());
    if (v.IsDouble())
        return "real " + SqlComparison::RealText(v.ToDouble()).toStdString();
    return "'" + v.ToText().toStdString() + "'";
}

// SQLite itself answers: values stored in columns of every affinity, compared with bound values
// of every kind and with each other, must order as SqlComparison orders them.
TEST(SqlComparison, OrdersAsSqliteDoes)
{
    Database db = Database::OpenMemory();
    const std::pair<const char*, Affinity> columns[] = {
        { "INTEGER", Affinity::Integer },
        { "REAL", Affinity::Real },
        { "MONEY", Affinity::Numeric },
        { "DATE", Affinity::Numeric },
        { "TEXT COLLATE NOCASE", Affinity::Text },
        { "VARCHAR(20)", Affinity::Text },
        { "DOUBLE PRECISION", Affinity::Real },
        { "", Affinity::Blob },
    };
    QStringList declared;
    for (size_t i = 0; i < std::size(columns); ++i) {
        // The loop index gives the names c0 to c7, which the queries below build again from the
        // same index.
        declared << QStringLiteral("c%1 %2").arg(i).arg(QString::fromUtf8(columns[i].first));
        EXPECT_EQ(SqlComparison::FromDeclType(QString::fromUtf8(columns[i].first)), columns[i].second)
            << columns[i].first;
    }
    db.ExecScript(QStringLiteral("CREATE TABLE t (") + declared.join(QStringLiteral(", ")) + u')');
    // The texts sit on the edges of what numeric affinity converts: "3." and ".5" are numbers,
    // "3abc" and "1e" are not, and 9223372036854775808 is one more than INT64_MAX.
    const std::vector<Value> values { Value(int64_t(3)), Value(int64_t(-2)), Value(int64_t(INT64_MAX)),
        Value(1.5), Value(0.00015), Value(1e20), Value(3.0), Value(QStringLiteral("3")),
        Value(QStringLiteral("10")), Value(QStringLiteral("1.50")), Value(QStringLiteral(" 7 ")),
        Value(QStringLiteral("1e3")), Value(QStringLiteral("3.")), Value(QStringLiteral(".5")),
        Value(QStringLiteral("abc")), Value(QStringLiteral("")), Value(QStringLiteral("3abc")),
        Value(QStringLiteral("9223372036854775808")), Value(QStringLiteral("-0")),
        Value(QStringLiteral("1e")), Value(QStringLiteral("É")), Value(QStringLiteral("a")),
        Value(QStringLiteral("A")), Value(QStringLiteral("2026-04-01")) };
    // One placeholder for each entry of columns; a column added there needs one here too.
    const QString placeholders = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?");
    for (const Value& v : values) {
        Statement st = db.Prepare(QStringLiteral("INSERT INTO t VALUES (") + placeholders + u')');
        for (int i = 1; i <= int(std::size(columns)); ++i)
            st.Bind(i, v);
        st.Exec();
    }
    // Read back instead of reusing values, because affinity may change a value on insert: the text
    // "3" becomes the integer 3 in c0 but stays text in c4.
    std::vector<std::vector<Value>> stored;
    Statement rows = db.Prepare(QStringLiteral("SELECT * FROM t"));
    while (rows.Step()) {
        stored.emplace_back();
        for (int i = 0; i < int(std::size(columns)); ++i)
            stored.back().push_back(rows.Column(i));
    }
    auto sqlite = [&](const QString& sql, const std::vector<Value>& params) {
        Statement st = db.Prepare(sql);
        for (size_t i = 0; i < params.size(); ++i)
            st.Bind(int(i) + 1, params[i]);
        EXPECT_TRUE(st.Step());
        return int(st.Column(0).ToInt());
    };
    // Gives 1 for less, -1 for greater and 0 for equal: 3 beside 10 is 1 - 0 = 1, negated to -1.
    // The explicit COLLATE overrides the column's own collation, so texts in every column compare
    // without ASCII case.
    const QString order = QStringLiteral("(%1 < %2 COLLATE NOCASE) - (%1 > %2 COLLATE NOCASE)");
    for (size_t row = 0; row < stored.size(); ++row)
        for (size_t c = 0; c < std::size(columns); ++c) {
            const QString column = QStringLiteral("c%1").arg(c);
            // Rowids of the fresh table count from 1, while stored counts from 0.
            const QString rowid = QStringLiteral(" FROM t WHERE rowid = %1").arg(row + 1);
            for (const Value& v : values)
                EXPECT_EQ(SqlComparison::Compare(stored[row][c], columns[c].second, v, Affinity::None),
                    -sqlite(
                        QStringLiteral("SELECT ") + order.arg(column, QStringLiteral("?1")) + rowid, { v }))
                    << column.toStdString() << " holding " << StoredValueText(stored[row][c]) << " beside "
                    << StoredValueText(v);
            // Column beside column, itself included, so both affinities take part; no parameters
            // are bound.
            for (size_t d = 0; d < std::size(columns); ++d)
                EXPECT_EQ(SqlComparison::Compare(
                              stored[row][c], columns[c].second, stored[row][d], columns[d].second),
                    -sqlite(
                        QStringLiteral("SELECT ") + order.arg(column, QStringLiteral("c%1").arg(d)) + rowid,
                        {}))
                    << column.toStdString() << " holding " << StoredValueText(stored[row][c]) << " beside c"
                    << d << " holding " << StoredValueText(stored[row][d]);
        }
}

TEST(SqlComparison, TextsCompareAsNoCaseDoes)
{
    const Database db = Database::OpenMemory();
    // NOCASE folds only ASCII letters, so "é" and "É" stay different. "_" and "[" lie between "Z"
    // and "a", which shows whether folding goes to lower or upper case. The emoji sorts after
    // U+FFFD by UTF-8 bytes (F0 against EF) but before it by UTF-16 units (D83D against FFFD).
    const QStringList texts { QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("é"),
        QStringLiteral("É"), QStringLiteral("_"), QStringLiteral("Z"), QStringLiteral("ß"),
        QStringLiteral("SS"), QStringLiteral(""), QStringLiteral("ab"), QStringLiteral("AB "),
        QString::fromUtf8("\xEF\xBC\xA1"), // fullwidth A
        QString::fromUtf8("\xF0\x9F\x98\x80"), QString::fromUtf8("\xEF\xBF\xBD"), QStringLiteral("[") };
    for (const QString& a : texts)
        for (const QString& b : texts) {
            Statement st
                = db.Prepare(QStringLiteral("SELECT (?1 < ?2 COLLATE NOCASE) - (?1 > ?2 COLLATE NOCASE)"));
            st.Bind(1, Value(a)).Bind(2, Value(b));
            ASSERT_TRUE(st.Step());
            EXPECT_EQ(SqlComparison::NoCase(a, b), -int(st.Column(0).ToInt()))
                << a.toStdString() << " beside " << b.toStdString();
        }
}

TEST(SqlComparison, RealsBecomeTheTextSqliteMakes)
{
    const Database db = Database::OpenMemory();
    // Includes whole numbers, which keep a decimal point as in 3.0, both zeros, fractions binary
    // cannot hold exactly, and magnitudes down to the smallest positive double, 5e-324.
    for (const double d : { 3.0, -3.0, 0.0, -0.0, 1.5, 0.1, 2.675, 1e20, 1e-5, 0.00015, 123456789012345678.0,
             1e308, 5e-324, 1e15, 1e16, 100000.0 }) {
        Statement st = db.Prepare(QStringLiteral("SELECT CAST(? AS TEXT)"));
        st.Bind(1, Value(d));
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(SqlComparison::RealText(d), st.Column(0).ToText()) << d;
    }
}

} // namespace
