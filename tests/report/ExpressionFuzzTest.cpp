/*
 * Feeds generated formulas to the report language and checks two things: that a formula is
 * answered or refused with a ReportError, and that rows chosen in memory are the rows chosen by
 * SQL. Three seeded generators write the text; Gen aims at breakage, the other two at conditions
 * both sides can answer. In memory, the parsed tree is evaluated once for each row through a
 * DataRow; for SQL, the same tree is compiled and handed to Fetch. Formulas answers the {@...}
 * names on both paths, so a difference cannot come from there.
 */
#include "DataRow.h"
#include "report/ReportDocument.h"
#include "report/SelectionFormula.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <random>

// Random formulas, built from the language's own pieces and then mangled, go through the parser,
// the evaluator, the selection-formula compiler (whose SQL is then run) and a report layout. Each
// may be refused with a ReportError; nothing else may happen: no other exception, no crash and,
// in the sanitizer build (make sanitize-test), no undefined behaviour. A fixed seed keeps a run
// repeatable; TAKABOOKS_FUZZ_ROUNDS runs more rounds, TAKABOOKS_FUZZ_SEED others.
namespace {

// Rows at the edges of every kind: the largest amounts and whole numbers, a quote in a name.
Database FuzzDatabase()
{
    // The quote, the percent sign, the empty name and the row of NULLs are there for the SQL text
    // and the empty-value rules; the numbers sit where one more step overflows 64 bits or leaves
    // the range of a double.
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral(
        "CREATE TABLE tbl_F (Name TEXT COLLATE NOCASE, Date DATE, Amt MONEY, Pcs INTEGER, Qty REAL);"
        "INSERT INTO tbl_F VALUES ('D''Souza', '2026-04-01', 922337203685477580, 9223372036854775807, 1e308),"
        " ('50% OFF', '2026-04-30 18:30:00', -922337203685477580, -9223372036854775808, -1e308),"
        " ('', NULL, NULL, NULL, NULL), ('A', '9999-12-31', 1, -1, 2.675),"
        " ('B', '0001-01-01', 0, 0, 0.0);"));
    return db;
}

// Writes formula text by recursion, with no regard for types, so a date may be multiplied or a
// text negated. The same seed repeats the same formulas only within one build: the standard leaves
// open how the distribution draws and in which order the operands of a + are worked out.
class Gen {
public:
    explicit Gen(uint32_t seed)
        : rng_(seed)
    {
    }

    // Gives 0 to n - 1. n must be at least 1, as the distribution has no valid range otherwise.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <size_t N> const char* Of(const char* const (&items)[N]) { return items[Pick(int(N))]; }

    // Each nested call passes depth - 1, so the recursion ends at Leaf. The widest case is a call
    // with four arguments at every level, which at depth 4 makes 4 * 4 * 4 * 4 = 256 leaves.
    QString Expr(int depth)
    {
        if (depth <= 0)
            return Leaf();
        switch (Pick(10)) {
        case 0:
        case 1:
            return Leaf();
        case 2:
            return QStringLiteral("(") + Expr(depth - 1) + QStringLiteral(")");
        case 3:
            return QLatin1String(Of({ "-", "not ", "+", "- -" })) + Expr(depth - 1);
        case 4:
        case 5:
            // The operands get no brackets, so the parser's precedence decides the grouping: 1 + 2
            // joined by * to 7 reads as 1 + 2 * 7, not as the tree built here.
            return Expr(depth - 1) + u' '
                + QLatin1String(
                    Of({ "+", "-", "*", "/", "&", "=", "<>", "<", "<=", ">", ">=", "and", "or", "like" }))
                + u' ' + Expr(depth - 1);
        case 6:
            return Expr(depth - 1) + QStringLiteral(" in ") + Expr(depth - 1) + QStringLiteral(" to ")
                + Expr(depth - 1);
        case 7: {
            QString list = Expr(depth - 1) + QStringLiteral(" in [");
            // May be 0, which writes the empty list "in []".
            const int n = Pick(4);
            for (int i = 0; i < n; ++i)
                list += (i ? QStringLiteral(", ") : QString()) + Expr(depth - 1);
            return list + u']';
        }
        default: {
            struct Fn {
                const char* Name;
                int Min, Max;
            };
            static const Fn functions[] = { { "IIf", 3, 3 }, { "IsNull", 1, 1 }, { "ToText", 1, 2 },
                { "ToNumber", 1, 1 }, { "Trim", 1, 1 }, { "Upper", 1, 1 }, { "Lower", 1, 1 },
                { "Left", 2, 2 }, { "Right", 2, 2 }, { "Mid", 2, 3 }, { "Len", 1, 1 }, { "Abs", 1, 1 },
                { "Round", 1, 2 }, { "Date", 1, 3 }, { "Day", 1, 1 }, { "Month", 1, 1 }, { "Year", 1, 1 },
                { "MonthName", 1, 1 }, { "Today", 0, 0 }, { "InWords", 1, 1 }, { "PageNumber", 0, 0 },
                { "TotalPages", 0, 0 }, { "RecordNumber", 0, 0 }, { "Sum", 1, 2 }, { "Count", 0, 1 },
                { "Min", 1, 2 }, { "Max", 1, 2 }, { "Avg", 1, 2 }, { "RunningSum", 1, 2 },
                { "SumDistinct", 2, 3 } };
            // For Mid, which takes 2 or 3 arguments, seven draws in eight give 2 + Pick(2). The
            // eighth gives Pick(5), 0 to 4, which may still happen to be a count it takes.
            const Fn& f = functions[Pick(int(std::size(functions)))];
            // Mostly a count the function takes, sometimes one it does not.
            const int n = Pick(8) == 0 ? Pick(5) : f.Min + Pick(f.Max - f.Min + 1);
            QString call = QLatin1String(f.Name) + u'(';
            for (int i = 0; i < n; ++i)
                call += (i ? QStringLiteral(", ") : QString()) + Expr(depth - 1);
            return call + u')';
        }
        }
    }

    QString Leaf()
    {
        // {Nope} is no column of the table and {@Missing} no name Formulas knows, so refusals are
        // reached too. The whole numbers stand on both sides of the 32-bit and 64-bit limits:
        // 9223372036854775807 is the last that fits, 9223372036854775808 the first that does not.
        return QString::fromUtf8(Of({ "{Name}", "{tbl_F.Name}", "{Date}", "{Amt}", "{tbl_F.Amt}", "{Pcs}",
            "{Qty}", "{Nope}", "{@Title}", "{@Big}", "{@Low}", "{@Missing}", "0", "1", "2", "7", "12", "31",
            "9223372036854775807", "9223372036854775808", "4294967296", "92233720368547",
            "922337203685477580", "100000000000000000000.0", "0.5", "2.675", ".0001", "2147483647",
            "2147483648", "'a'", "'D''Souza'", "'50%_OFF*'", "\"x\"", "''", "'#0.00'", "'#,##0.000'",
            "'shortdate'", "'dd/MM/yyyy'", "'12.5'", "true", "false", "Date (2026,04,01)",
            "Date (9999,12,31)", "Date (1,1,1)", "Date (-2147483648,13,0)", "Date('31/12/2026')" }));
    }

    // Deletes, repeats or changes a few characters.
    QString Mangle(QString s)
    {
        static const QString alphabet = QStringLiteral("{}()[]'\",+-*/&=<> 0123456789.aAzZ@_\n");
        const int edits = 1 + Pick(4);
        // Removals can use up a short text, and Pick needs at least one character to choose from,
        // so the loop stops once nothing is left.
        for (int i = 0; i < edits && !s.isEmpty(); ++i) {
            const int at = Pick(int(s.size()));
            switch (Pick(3)) {
            case 0:
                // Near the end fewer characters may remain than are asked for; QString then
                // removes just those.
                s.remove(at, 1 + Pick(3));
                break;
            case 1:
                s.insert(at, alphabet[Pick(int(alphabet.size()))]);
                break;
            default:
                s[at] = alphabet[Pick(int(alphabet.size()))];
            }
        }
        return s;
    }

private:
    std::mt19937 rng_;
};

// Stands in for a report's own formulas. Names match without regard to case, and an unknown one
// throws ReportError, so it counts as a refusal and not as a failure. The title holds a quote,
// which compiled SQL has to carry through, and the two numbers are the ends of the 64-bit range.
ReportValue Formulas(const QString& name)
{
    if (name.compare(QStringLiteral("Title"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SHAH'S TEXTILES");
    if (name.compare(QStringLiteral("Big"), Qt::CaseInsensitive) == 0)
        return int64_t(INT64_MAX);
    if (name.compare(QStringLiteral("Low"), Qt::CaseInsensitive) == 0)
        return int64_t(INT64_MIN);
    throw ReportError(QStringLiteral("no formula ") + name);
}

// Runs one formula through every consumer; a ReportError is an accepted answer.
void Exercise(const QString& formula, const Database& db, const ReportData& shape)
{
    const std::string text = formula.toStdString();
    // Runs one stage. The ReportError handler stands before the general one, so a refusal is not
    // reported; another standard exception fails the test with the stage and the formula, and the
    // run goes on.
    auto refusedOnly = [&](const char* stage, const std::function<void()>& step) {
        try {
            step();
        } catch (const ReportError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << stage << " of \"" << text << "\" threw " << e.what();
        }
    };
    // Stays empty when parsing is refused, and then there is no tree for the later stages to work
    // on.
    ExprPtr parsed;
    refusedOnly("parsing", [&] { parsed = Expression::Parse(formula); });
    if (!parsed)
        return;
    // Each row is its own stage, so a refusal on one row, say for an overflow, does not keep the
    // formula from the others. ToText is called as well because writing out an extreme value can
    // go wrong after the arithmetic went right.
    for (size_t r = 0; r < shape.Rows.size(); ++r)
        refusedOnly("evaluating", [&] {
            DataRow ctx(shape, r, Formulas);
            Evaluate(*parsed, ctx).ToText();
        });
    refusedOnly("selecting", [&] {
        // Fetch fills a copy, so shape keeps its five rows for the next formula. Compiling and
        // running are one stage: either may refuse.
        ReportData data = shape;
        data.Rows.clear();
        data.Fetch(db, SelectionFormula::Compile(*parsed, data, Formulas), QStringLiteral("rowid"));
    });
}

// Covers the path from a report's JSON to its text, which Exercise does not touch. Parsing the
// definition is inside the try as well, since a formula may be refused there already.
void LayOut(const QString& formula, const Database& db)
{
    // The formula as a detail field, a group sum and a chart value of one small report.
    const QJsonObject field { { QStringLiteral("type"), QStringLiteral("field") },
        { QStringLiteral("expr"), formula }, { QStringLiteral("x"), 0 }, { QStringLiteral("y"), 0 },
        { QStringLiteral("w"), 40 }, { QStringLiteral("h"), 5 } };
    // Changing expr here leaves field as it is, since a QJsonObject copy is a value of its own.
    QJsonObject sum = field;
    sum[QStringLiteral("expr")] = QString(QStringLiteral("Sum(") + formula + u')');
    const QJsonObject chart { { QStringLiteral("type"), QStringLiteral("chart") },
        { QStringLiteral("kind"), QStringLiteral("bar") },
        { QStringLiteral("category"), QStringLiteral("{Name}") }, { QStringLiteral("value"), formula },
        { QStringLiteral("x"), 0 }, { QStringLiteral("y"), 10 }, { QStringLiteral("w"), 40 },
        { QStringLiteral("h"), 30 } };
    // Title is the one formula this report declares, unlike the three that Formulas answers.
    // Grouping by Name gives the sum and the chart a footer to stand in.
    const QJsonObject report { { QStringLiteral("format"), QStringLiteral("takabooks-report/1") },
        { QStringLiteral("data"), QJsonObject { { QStringLiteral("source"), QStringLiteral("tbl_F") } } },
        { QStringLiteral("formulas"), QJsonObject { { QStringLiteral("Title"), QString() } } },
        { QStringLiteral("groups"),
            QJsonArray { QJsonObject { { QStringLiteral("name"), QStringLiteral("N") },
                { QStringLiteral("field"), QStringLiteral("Name") },
                { QStringLiteral("footer"),
                    QJsonObject { { QStringLiteral("height"), 40 },
                        { QStringLiteral("elements"), QJsonArray { sum, chart } } } } } } },
        { QStringLiteral("sections"),
            QJsonObject { { QStringLiteral("detail"),
                QJsonObject { { QStringLiteral("height"), 5 },
                    { QStringLiteral("elements"), QJsonArray { field } } } } } } };
    try {
        ReportDocument doc(ReportDefinition::Parse(QJsonDocument(report).toJson(), QStringLiteral("fuzz")));
        doc.SetFormulaText(QStringLiteral("Title='SHAH'"));
        doc.Lay(db).ToText();
    } catch (const ReportError&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << "laying out \"" << formula.toStdString() << "\" threw " << e.what();
    }
}

TEST(ExpressionFuzz, FormulasAreAnsweredOrRefusedNeverBroken)
{
    const Database db = FuzzDatabase();
    ReportData shape = ReportData::Describe(db, QStringLiteral("tbl_F"));
    // The empty selection reads the whole table; the evaluator needs these rows, while the
    // compiler works from the description of the columns.
    shape.Fetch(db, {}, QStringLiteral("rowid"));
    ASSERT_EQ(shape.Rows.size(), 5u);
    // A variable that is set but holds no number reads as 0, which means no rounds.
    const int rounds = qEnvironmentVariableIsSet("TAKABOOKS_FUZZ_ROUNDS")
        ? qEnvironmentVariableIntValue("TAKABOOKS_FUZZ_ROUNDS")
        : 1500;
    Gen gen(qEnvironmentVariableIsSet("TAKABOOKS_FUZZ_SEED")
            ? qEnvironmentVariableIntValue("TAKABOOKS_FUZZ_SEED")
            : 20260415);
    for (int i = 0; i < rounds; ++i) {
        // Depth 1 to 4. The same text is then tried whole and mangled, so one draw covers both a
        // formula that keeps the grammar and one close to it.
        const QString formula = gen.Expr(1 + gen.Pick(4));
        Exercise(formula, db, shape);
        Exercise(gen.Mangle(formula), db, shape);
        // A layout is made for one formula in ten: 150 in the usual 1500 rounds.
        if (i % 10 == 0)
            LayOut(formula, db);
    }
    // Nesting beyond any real formula is refused, not followed until the stack runs out.
    for (const char* piece : { "(", "-", "not ", "Abs(" })
        Exercise(QString::fromLatin1(piece).repeated(100000) + u'1', db, shape);
    // A chain without brackets nests as well: read from the left, 1 + 1 + 1 is (1 + 1) + 1, one
    // level deeper for each operator. A limit that counted brackets alone would miss these 100000
    // levels.
    for (const char* piece : { " + 1", " & 'a'", " or {Pcs} = 1", " * {Pcs}" })
        Exercise(u'1' + QString::fromLatin1(piece).repeated(100000), db, shape);
}

// Both ways of selecting rows, the evaluator over rows a window hands in and the compiled SQL
// over a table, pick the same rows: generated conditions over rows holding NULLs in every column,
// where an empty value compared, computed or matched is unknown and the row is left out, as in
// SQL. A formula either side refuses is skipped.
class SelectionGen {
public:
    explicit SelectionGen(uint32_t seed)
        : rng_(seed)
    {
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // Returns a QString, not a plain pointer as Gen does, so that pieces can be joined directly
    // with +.
    template <size_t N> QString Of(const char* const (&items)[N])
    {
        return QString::fromUtf8(items[Pick(int(N))]);
    }

    // Half of the draws at each level end in an Atom, so most conditions stay short. Brackets go
    // around each joined pair, which keeps the tree the parser builds the same as the one drawn
    // here.
    QString Condition(int depth)
    {
        if (depth <= 0)
            return Atom();
        switch (Pick(6)) {
        case 0:
            return QStringLiteral("not (") + Condition(depth - 1) + u')';
        case 1:
            return u'(' + Condition(depth - 1) + QStringLiteral(" and ") + Condition(depth - 1) + u')';
        case 2:
            return u'(' + Condition(depth - 1) + QStringLiteral(" or ") + Condition(depth - 1) + u')';
        default:
            return Atom();
        }
    }

private:
    QString Compared() { return Of({ "=", "<>", "<", "<=", ">", ">=" }); }

    // One value of a kind: a column, a constant, or a sum or product with an empty one.
    QString Number()
    {
        // 1/0 is the way to write an empty value as a constant. Division binds tighter than +, so
        // {Pcs} + 1/0 is a column plus an empty value, and comparing it is unknown for every row.
        switch (Pick(4)) {
        case 0:
            return Of({ "{Pcs}", "{Qty}", "{Pcs} + 1", "{Qty} * 2", "{Pcs} - {Qty}", "-{Pcs}" });
        case 1:
            return Of({ "{Pcs} + 1/0", "1/0" });
        default:
            return Of({ "0", "3", "7", "-2", "2.5", "12.75" });
        }
    }
    QString Amount()
    {
        // Quoted numbers are included because an amount beside a text such as '12.50' must be
        // compared in the same way on both sides.
        return Pick(2) ? Of({ "{Amt}", "{Amt} + 5", "{Amt} - {Pcs}", "{Amt} * 2", "-{Amt}" })
                       : Of({ "0", "12.5", "-5", "1000", "'12.50'", "'-5'" });
    }
    QString Text() { return Of({ "'A'", "'b'", "'D''Souza'", "''", "'50% OFF'", "{Name}" }); }
    QString Day()
    {
        // Each constant is a day found in the table. The row of 2026-04-30 also carries a time of
        // 18:30, so Date (2026,04,30) tests whether that row is equal to the day, after it or
        // inside a range ending on it.
        return Of({ "Date (2026,04,01)", "Date (2026,04,30)", "Date (2027,03,31)", "Date ('15/05/2026')" });
    }

    QString Atom()
    {
        switch (Pick(14)) {
        case 12:
            // A quoted text followed by a word the formula goes on with.
            return Text() + u' '
                + Of({ "like 'A*'", "like 'D*1'", "in 'a' to 'c'", "in ['A', 'b']", "not 'x'" });
        case 13:
            // Kinds the compiled selection cannot compare or join.
            return Of({ "{Date} > 0", "{Date} = 'A'", "{Amt} = {Date}", "{Name} & '1' like 'A1'",
                "{Name} = 'A' like 'A*'", "{Name} & '1'", "{Pcs} = 3 and {Name} & '1' like 'A11'" });
        case 0:
            return Number() + u' ' + Compared() + u' ' + Number();
        case 1:
            return QStringLiteral("{Amt} ") + Compared() + u' ' + Amount();
        case 2:
            return Amount() + u' ' + Compared() + QStringLiteral(" {Amt}");
        case 3:
            return QStringLiteral("{Name} ") + Compared() + u' ' + Text();
        case 4:
            return QStringLiteral("{Date} ") + Compared() + u' ' + Day();
        // The two ends of a range are drawn apart from each other, so the first may be the larger,
        // as in 7 to 3, or either may be empty. The same holds for the date and name ranges below.
        case 5:
            return QStringLiteral("{Pcs} in ") + Number() + QStringLiteral(" to ") + Number();
        case 6:
            return QStringLiteral("{Date} in ") + Day() + QStringLiteral(" to ") + Day();
        case 7:
            return QStringLiteral("{Name} in ") + Text() + QStringLiteral(" to ") + Text();
        // An empty member makes a failed search unknown, not false: for Pcs 7, {Pcs} in [3, 1/0]
        // is unknown, and so is its negation, so "not" around it must not bring the row back. The
        // list itself may have no members.
        case 8: {
            QString list = Pick(2) ? QStringLiteral("{Pcs} in [") : QStringLiteral("{Amt} in [");
            const int n = Pick(4);
            for (int i = 0; i < n; ++i)
                list += (i ? QStringLiteral(", ") : QString()) + Of({ "3", "0", "7", "1/0", "-5", "1000" });
            return list + u']';
        }
        // * and ? are the wildcards of the language, while % is one of SQL's. In '*%*' it has to
        // match as itself, which among these rows only '50% OFF' does.
        case 9:
            return QStringLiteral("{Name} like ") + Of({ "'D*'", "'?'", "'*%*'", "'*'", "'a*'" });
        // A bare number as the condition: SQL passes over rows where it is 0 or NULL, and ToBool
        // has to agree.
        case 10:
            return Of({ "{Pcs}", "{Amt}", "{Qty}" });
        // A column compared with itself is not true for every row: where it is NULL the answer is
        // unknown and the row is left out.
        default:
            return Of({ "{Pcs} < {Qty}", "{Amt} > {Pcs}", "{Amt} = {Amt}", "{Name} = {Name}",
                "{Date} <= {Date}", "{Pcs} + {Qty} > 5" });
        }
    }

    std::mt19937 rng_;
};

TEST(ExpressionFuzz, TheEvaluatorAndTheCompiledSqlSelectTheSameRows)
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral(
        "CREATE TABLE tbl_S (Name TEXT COLLATE NOCASE, Date DATE, Amt MONEY, Pcs INTEGER, Qty REAL);"
        "INSERT INTO tbl_S VALUES ('A', '2026-04-01', 125000, 3, 2.5),"
        " (NULL, '2026-04-30 18:30:00', NULL, 7, NULL), ('b', NULL, -50000, NULL, 0.0),"
        " ('D''Souza', '2026-05-15', 0, 0, NULL), (NULL, NULL, NULL, NULL, NULL),"
        " ('50% OFF', '2027-03-31', 10000000, -2, 12.75), ('', '2026-04-01', 120000, 12, 3.0);"));
    ReportData all = ReportData::Describe(db, QStringLiteral("tbl_S"));
    all.Fetch(db, {}, QStringLiteral("rowid"));
    ASSERT_EQ(all.Rows.size(), 7u);
    // Writes NULL as a word so that a missing name and the empty name in the last row do not look
    // alike.
    auto rowText = [](const ReportRow& row) {
        QStringList cells;
        for (const ReportValue& v : row)
            cells << (v.IsNull() ? QStringLiteral("NULL") : v.ToText());
        return cells.join(u'|');
    };
    const int rounds = qEnvironmentVariableIsSet("TAKABOOKS_FUZZ_ROUNDS")
        ? qEnvironmentVariableIntValue("TAKABOOKS_FUZZ_ROUNDS")
        : 1500;
    SelectionGen gen(qEnvironmentVariableIsSet("TAKABOOKS_FUZZ_SEED")
            ? qEnvironmentVariableIntValue("TAKABOOKS_FUZZ_SEED")
            : 20260415);
    // Counts the formulas neither side refused. Of 1500 rounds more than 1125 must get this far,
    // so adding many refused forms to the generator would fail the test even if both sides agree.
    int compared = 0;
    for (int i = 0; i < rounds; ++i) {
        const QString formula = gen.Condition(gen.Pick(4));
        QStringList inMemory, inSql;
        // One try holds both sides: a refusal by either leaves the round before the comparison, so
        // a half-filled list is never compared.
        try {
            const ExprPtr parsed = Expression::Parse(formula);
            for (size_t r = 0; r < all.Rows.size(); ++r) {
                DataRow ctx(all, r, Formulas);
                if (Evaluate(*parsed, ctx).ToBool())
                    inMemory << rowText(all.Rows[r]);
            }
            // Fetch is given the same order, by rowid, that all was read in. The two lists can
            // therefore be compared as text without sorting.
            ReportData data = all;
            data.Fetch(db, SelectionFormula::Compile(*parsed, data, Formulas), QStringLiteral("rowid"));
            for (const auto& row : data.Rows)
                inSql << rowText(row);
        } catch (const ReportError&) {
            continue;
        }
        ++compared;
        EXPECT_EQ(inMemory.join(QStringLiteral(" / ")).toStdString(),
            inSql.join(QStringLiteral(" / ")).toStdString())
            << formula.toStdString();
    }
    // Most formulas are answered by both, so the comparison means something.
    EXPECT_GT(compared, rounds * 3 / 4);
}

// Rows a window hands to a report are selected as the rows the report reads itself: the same
// rows, or the same refusal.
TEST(ExpressionFuzz, RowsHandedInAreSelectedOrRefusedAsRowsRead)
{
    Database db = Database::OpenMemory();
    db.ExecScript(QStringLiteral(
        "CREATE TABLE tbl_S (Name TEXT COLLATE NOCASE, Date DATE, Amt MONEY, Pcs INTEGER, Qty REAL);"
        "INSERT INTO tbl_S VALUES ('A', '2026-04-01', 125000, 3, 2.5),"
        " (NULL, '2026-04-30 18:30:00', NULL, 7, NULL), ('b', NULL, -50000, NULL, 0.0),"
        " ('D''Souza', '2026-05-15', 0, 0, NULL), ('A1', '2027-03-31', 10000000, 3, 12.75);"));
    const QJsonObject report { { QStringLiteral("format"), QStringLiteral("takabooks-report/1") },
        { QStringLiteral("data"), QJsonObject { { QStringLiteral("source"), QStringLiteral("tbl_S") } } },
        { QStringLiteral("sections"), QJsonObject {} } };
    // The definition is parsed once, but each call below makes a new document from it, so no rows
    // or selection carry over from one formula to the next.
    const auto def = ReportDefinition::Parse(QJsonDocument(report).toJson(), QStringLiteral("handed"));
    ReportData all = ReportData::Describe(db, QStringLiteral("tbl_S"));
    all.Fetch(db, {}, QStringLiteral("rowid"));
    ASSERT_EQ(all.Rows.size(), 5u);
    // Selected rows by their Name and Pcs, or the refusal.
    auto selected = [&](const QString& formula, bool handed) -> std::string {
        try {
            ReportDocument doc(def);
            if (handed)
                doc.SetData(all);
            doc.SetSelectionFormula(formula);
            QStringList rows;
            // Columns 0 and 3 are Name and Pcs, by their place in the table.
            for (const auto& row : doc.Input(db).Data.Rows)
                rows << row[0].ToText() + u'/' + row[3].ToText();
            return rows.join(QStringLiteral(" | ")).toStdString();
        } catch (const ReportError&) {
            // Differs from the empty text given when no row is selected, so a refusal on one side
            // and no rows on the other do not pass as equal.
            return "refused";
        }
    };
    // The random rounds below only ask that both ways agree, and would pass if both were wrong
    // together. These formulas fix what the answer itself has to be.
    for (const char* formula : { "{Date} > 0", "{Name} & '1'", "{Name} = 'z' like 'A1z'" })
        EXPECT_EQ(selected(QString::fromUtf8(formula), true), "refused") << formula;
    // Joining '1' to the name gives 'A11' for row A1 and 'A1' for row A. Both have 3 pieces, so it
    // is the joined text that picks A1 alone.
    for (const char* formula :
        { "{Pcs} = 3 and {Name} & '1' like 'A11'", "{Pcs} = 3 and ({Name} & '1') = 'A11'" })
        for (const bool handed : { true, false })
            EXPECT_EQ(selected(QString::fromUtf8(formula), handed), "A1/3") << formula;
    const int rounds = qEnvironmentVariableIsSet("TAKABOOKS_FUZZ_ROUNDS")
        ? qEnvironmentVariableIntValue("TAKABOOKS_FUZZ_ROUNDS")
        : 1000;
    SelectionGen gen(qEnvironmentVariableIsSet("TAKABOOKS_FUZZ_SEED")
            ? qEnvironmentVariableIntValue("TAKABOOKS_FUZZ_SEED")
            : 20261216);
    for (int i = 0; i < rounds; ++i) {
        const QString formula = gen.Condition(gen.Pick(4));
        // Refusals are compared here and not skipped: one side refusing what the other answers is
        // a failure.
        EXPECT_EQ(selected(formula, true), selected(formula, false)) << formula.toStdString();
    }
}

} // namespace

namespace {

// Rows holding every kind a column of SQLite can hold: numbers kept as text in a column without a
// type, a text column beside a number, letters outside ASCII and outside the first plane, dates at
// the edges of what ISO text writes, amounts below a paisa, reals with digits below a paisa.
Database MixedDatabase()
{
    Database db = Database::OpenMemory();
    // The declared type decides how SQLite keeps a value. Misc has none, so 3 and '3' stay a
    // number and a text in one column. NOCASE folds ASCII letters only, so 'é' and 'É' remain two
    // names, although Qt could treat them as one.
    db.ExecScript(QStringLiteral(
        "CREATE TABLE tbl_M (Name TEXT COLLATE NOCASE, Note TEXT, Misc, Date DATE, Amt MONEY, Pcs INTEGER,"
        " Qty REAL);"
        "INSERT INTO tbl_M VALUES ('A', 'a', 3, '2026-04-01', 125000, 3, 1.5),"
        " ('é', 'É', '3', '9999-12-31', 1, 0, 0.00005),"
        " ('É', 'é', '10', '9999-12-31 23:59:59', 2, -2, 0.00015),"
        " ('b', 'B', 2.5, '0001-01-01', 49, 12, 2.675),"
        " ('', '', 'abc', NULL, NULL, NULL, NULL),"
        " (NULL, NULL, NULL, '2026-04-30 18:30:00', 0, 7, 3.0),"
        " ('10', '3', '1.50', '2026-05-15', -1, 1, 12.75),"
        " ('D''Souza', 'd''souza', 'É', '2027-03-31', 150, -7, -0.5),"
        " ('Z_', '_', ' 7 ', '2026-04-01', 10000000, 100, 1e20),"
        " ('ß', 'SS', -2, NULL, 50, 2, 0.0001),"
        " ('Ａ', 'A', 1e20, '2026-03-31', 51, 9223372036854775807, 2.5),"
        " ('😀', '1.50', '2026-04-01', '9999-12-30', -50000, 5, 0.1);"
        // A view's computed columns carry no declared type, one of them an affinity all the same.
        "CREATE VIEW qry_M AS SELECT *, CAST(Pcs AS TEXT) AS PcsText, Qty * 1 AS QtyCalc FROM tbl_M;"));
    return db;
}

// Draws operands from all columns without matching their types, where SelectionGen mostly keeps to
// one kind, so text meets numbers and dates meet amounts.
class MixedGen {
public:
    explicit MixedGen(uint32_t seed)
        : rng_(seed)
    {
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <size_t N> QString Of(const char* const (&items)[N])
    {
        return QString::fromUtf8(items[Pick(int(N))]);
    }

    QString Condition(int depth)
    {
        if (depth <= 0)
            return Atom();
        switch (Pick(6)) {
        case 0:
            return QStringLiteral("not (") + Condition(depth - 1) + u')';
        case 1:
            return u'(' + Condition(depth - 1) + QStringLiteral(" and ") + Condition(depth - 1) + u')';
        case 2:
            return u'(' + Condition(depth - 1) + QStringLiteral(" or ") + Condition(depth - 1) + u')';
        default:
            return Atom();
        }
    }

private:
    QString Field()
    {
        // The last two columns exist in the view alone, so these formulas need rows described from
        // qry_M, not from tbl_M.
        return Of(
            { "{Name}", "{Note}", "{Misc}", "{Date}", "{Amt}", "{Pcs}", "{Qty}", "{PcsText}", "{QtyCalc}" });
    }
    QString Constant()
    {
        // Many constants repeat a stored value in another form: '1.50' equals 1.5 as a number but
        // not as text, and ' 7 ' has spaces around it. Date (10000,01,01) is the day after the
        // last one a four-digit year can write.
        switch (Pick(4)) {
        case 0:
            return Of({ "0", "3", "5", "10", "-2", "2.5", "1.5", "0.00005", "0.0001", "0.00015",
                "100000000000000000000.0", "true" });
        case 1:
            return Of({ "'1.50'", "'3'", "'10'", "' 7 '", "'1e3'", "'0.0001'", "'-2'" });
        case 2:
            return Of(
                { "'a'", "'A'", "'é'", "'É'", "'abc'", "''", "'D''Souza'", "'ß'", "'SS'", "'_'", "'😀'" });
        default:
            return Of({ "Date (9999,12,31)", "Date (1,1,1)", "Date (2026,04,01)", "Date ('15/05/2026')",
                "Date (10000,01,01)", "Date (2026,04,30)", "'31/12/9999'" });
        }
    }
    QString Value()
    {
        switch (Pick(8)) {
        case 0:
        case 1:
            return Field();
        case 2:
        case 3:
            return Constant();
        case 4:
            // No brackets are added, so a value placed in a longer formula is grouped by
            // precedence.
            return Field() + QLatin1String(Pick(2) ? " + " : " * ")
                + Of({ "1", "2", "0.5", "{Pcs}", "{Qty}", "{Amt}" });
        case 5:
            return Field() + QLatin1String(Pick(2) ? " - " : " / ") + Field();
        case 6:
            return Field() + QStringLiteral(" & ") + (Pick(2) ? Field() : Constant());
        default:
            return QStringLiteral("-") + Field();
        }
    }
    QString Compared() { return Of({ "=", "<>", "<", "<=", ">", ">=" }); }

    QString Atom()
    {
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
            return Field() + u' ' + Compared() + u' ' + Constant();
        case 3:
            return Field() + u' ' + Compared() + u' ' + Field();
        case 4:
            return Value() + u' ' + Compared() + u' ' + Value();
        case 5:
            return Field() + QStringLiteral(" in ") + Value() + QStringLiteral(" to ") + Value();
        case 6: {
            QString list = Field() + QStringLiteral(" in [");
            // One to three members; unlike SelectionGen, this never writes an empty list.
            const int n = 1 + Pick(3);
            for (int i = 0; i < n; ++i)
                list += (i ? QStringLiteral(", ") : QString()) + Constant();
            return list + u']';
        }
        case 7:
            return Value() + QStringLiteral(" like ")
                + Of({ "'é*'", "'É*'", "'a*'", "'A?'", "'*_*'", "'1*'", "'0.0*'", "'31/12/*'", "'*5'", "'?'",
                    "'ß'", "'3.0'" });
        default:
            return Field();
        }
    }

    std::mt19937 rng_;
};

// The evaluator over rows a window hands in and the compiled SQL over the table pick the same rows
// for conditions over columns of every type and rows of mixed kinds. A formula the compiler
// refuses is skipped; so is one the evaluator refuses on some row.
TEST(ExpressionFuzz, BothWaysSelectTheSameRowsOfMixedTypes)
{
    const Database db = MixedDatabase();
    ReportData all = ReportData::Describe(db, QStringLiteral("qry_M"));
    all.Fetch(db, {}, QStringLiteral("rowid"));
    ASSERT_EQ(all.Rows.size(), 12u);
    const int rounds = qEnvironmentVariableIsSet("TAKABOOKS_FUZZ_ROUNDS")
        ? qEnvironmentVariableIntValue("TAKABOOKS_FUZZ_ROUNDS")
        : 3000;
    MixedGen gen(qEnvironmentVariableIsSet("TAKABOOKS_FUZZ_SEED")
            ? qEnvironmentVariableIntValue("TAKABOOKS_FUZZ_SEED")
            : 20260415);
    // The bar is lower than in the test above, more than 1000 of 3000 rounds, since mixed types
    // are refused more often.
    int compared = 0;
    for (int i = 0; i < rounds; ++i) {
        const QString formula = gen.Condition(gen.Pick(3));
        QStringList inMemory, inSql;
        try {
            const ExprPtr parsed = Expression::Parse(formula);
            ReportData data = all;
            // The SQL side goes first here, so a formula the compiler refuses is dropped before
            // any row is evaluated.
            data.Fetch(db, SelectionFormula::Compile(*parsed, data, Formulas), QStringLiteral("rowid"));
            for (const auto& row : data.Rows)
                inSql << row[0].ToText() + u'/' + row[1].ToText();
            for (size_t r = 0; r < all.Rows.size(); ++r) {
                DataRow ctx(all, r, Formulas);
                if (Evaluate(*parsed, ctx).ToBool())
                    inMemory << all.Rows[r][0].ToText() + u'/' + all.Rows[r][1].ToText();
            }
        } catch (const ReportError&) {
            continue;
        }
        ++compared;
        EXPECT_EQ(inMemory.join(QStringLiteral(" | ")).toStdString(),
            inSql.join(QStringLiteral(" | ")).toStdString())
            << formula.toStdString();
    }
    // Enough formulas are answered by both for the comparison to mean something.
    EXPECT_GT(compared, rounds / 3);
}

} // namespace
