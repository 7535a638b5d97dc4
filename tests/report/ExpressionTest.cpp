#include "report/ReportExpression.h"

#include "platform/Clock.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// A record of a ledger line: money stays money, dates stay dates.
class Fields : public EvalContext {
public:
    ReportValue Field(const ExprNode& n) override
    {
        static const QHash<QString, ReportValue> row {
            { QStringLiteral("Damt"), Money::FromUnits(1234567) }, // 123.4567
            { QStringLiteral("Camt"), Money::Rupees(200) },
            { QStringLiteral("Qty"), 2.675 },
            { QStringLiteral("Pcs"), int64_t(7) },
            { QStringLiteral("Date"), QDate(2026, 4, 30) },
            { QStringLiteral("Name"), QStringLiteral("D'Souza") },
        };
        return row.value(n.Name);
    }
    ReportValue Formula(const ExprNode& n) override
    {
        return n.Name == QStringLiteral("Title") ? ReportValue(QStringLiteral("TEST CO")) : ReportValue();
    }
    ReportValue Aggregate(const ExprNode&) override { return {}; }
    ReportValue Special(ExprFunction) override { return {}; }
};

QString Eval(const char* text)
{
    Fields ctx;
    return Evaluate(*Expression::Parse(QString::fromUtf8(text)), ctx).ToText();
}

TEST(ReportExpression, ComputedFieldsOfReportFiles)
{
    SetAmountInWords([](Money m) -> QString { return QStringLiteral("Rupees ") + m.Format(2); });
    Clock::SetFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    const std::pair<const char*, const char*> cases[] = {
        // Money stays exact; formats round half away from zero.
        { "{Damt} - {Camt}", "-76.54" },
        { "ToText({Damt} - {Camt}, '#0.000')", "-76.543" },
        { "ToText({Damt} * 3, '#0.0000')", "370.3701" },
        { "ToText({Qty}, '#0.00')", "2.68" },
        { "ToText(123456789.5, '#,##0.00')", "123,456,789.50" },
        // Debit/credit text of a balance.
        { "ToText(Abs({Damt} - {Camt}), '#0.00') & IIf({Damt} - {Camt} >= 0, ' Dr', ' Cr')", "76.54 Cr" },
        { "IIf({Damt} = {Camt}, 'Nill', 'Not nill')", "Not nill" },
        // Dates and texts.
        { "ToText({Date}, 'shortdate')", "30/04/2026" },
        { "MonthName(Month({Date})) & ' ' & Year({Date})", "April 2026" },
        { "{Date} in Date (2026,04,01) to Date (2027,03,31)", "True" },
        { "{Date} + 1", "01/05/2026" },
        { "Today()", "15/06/2026" },
        { "{Name} like 'd''s*'", "True" },
        { "Upper(Left({Name}, 3)) & Len({Name})", "D'S7" },
        { "{@Title} & ' - ' & {Pcs} * 2", "TEST CO - 14" },
        { "InWords({Camt})", "Rupees 200.00" },
        { "10 / 4", "2.5" },
        { "10 / 0", "" },
        { "Round(2.5) + Round(3.5)", "6" },
        { "ToText(Round({Damt}, 2), '#0.0000')", "123.4600" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Eval(text), QString::fromUtf8(expected)) << text;
    Clock::SetFixed({});
    SetAmountInWords(nullptr);
}

TEST(ReportExpression, ErrorsNameTheirPlace)
{
    for (const char* bad : { "1 +", "IIf(1, 2)", "Nope(1)", "{Name", "'open", "1 $ 2", "(1" }) {
        try {
            Expression::Parse(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("formula"))) << e.Message().toStdString();
        }
    }
}

// Results beyond what a whole number, an amount or the calendar holds are refused with the
// report's own error, never wrapped round into a wrong figure.
TEST(ReportExpression, ResultsBeyondTheRangeAreRefused)
{
    for (const char* text : {
             "9223372036854775807 + 1",
             "0 - 9223372036854775807 - 2",
             "4294967296 * 4294967296",
             "-(0 - 9223372036854775807 - 1)",
             "Abs(0 - 9223372036854775807 - 1)",
             "{Date} - (0 - 9223372036854775807 - 1)",
             "{Date} + 9223372036854775807",
             "{Date} + 999999999999",
             "{Damt} * 1000000000000000",
             "{Camt} + 92233720368547",
             "{Camt} - 100000000000000000000.0",
             "{Camt} / 0.0000000000001",
             "{Damt} * 100000000000000000000.0",
         }) {
        try {
            const QString out = Eval(text);
            ADD_FAILURE() << text << " gave " << out.toStdString();
        } catch (const ReportError& e) {
            // Refused when evaluated, not when read.
            EXPECT_FALSE(e.Message().contains(QStringLiteral("formula"))) << e.Message().toStdString();
        }
    }
    // Comparisons with a number beyond the range of amounts still answer.
    EXPECT_EQ(Eval("{Camt} < 100000000000000000000.0"), QStringLiteral("True"));
    EXPECT_EQ(Eval("{Camt} > 9223372036854775807"), QStringLiteral("False"));
    EXPECT_EQ(Eval("ToText(Round(1.5, 2147483647), '#0.00')"), QStringLiteral("1.50"));
    EXPECT_EQ(Eval("Round(1234.5, -2147483647)"), QStringLiteral("0"));
    EXPECT_EQ(Eval("Round(1234.5, 0 - 2147483648)"), QStringLiteral("0"));
}

TEST(ReportExpression, FormatsOfFields)
{
    const ReportFormat blank = [] {
        ReportFormat f = ReportFormat::Parse(QStringLiteral("#0.00"));
        f.BlankZero = true;
        return f;
    }();
    EXPECT_EQ(blank.Apply(Money()), QString());
    EXPECT_EQ(blank.Apply(Money::FromUnits(49)), QString()); // 0.0049 shows as 0.00
    EXPECT_EQ(blank.Apply(Money::FromUnits(50)), QStringLiteral("0.01"));
    EXPECT_EQ(ReportFormat::Parse(QStringLiteral("#0")).Apply(2.5), QStringLiteral("3"));
    EXPECT_EQ(ReportFormat::Parse(QStringLiteral("#0.000")).Apply(int64_t(4)), QStringLiteral("4.000"));
    EXPECT_EQ(ReportFormat::Parse(QStringLiteral("dd-MMM-yyyy")).Apply(QDate(2026, 4, 1)),
        QStringLiteral("01-Apr-2026"));
    EXPECT_THROW(ReportFormat::Parse(QStringLiteral("money")), ReportError);
    // A "#" after the "0"s of the places shows a place only where the figure has it: a rate's
    // third place prints, and 12.5 still prints "12.50".
    const std::pair<const char*, std::pair<double, const char*>> optional[] = {
        { "#0.00#", { 0.875, "0.875" } },
        { "#0.00#", { 12.5, "12.50" } },
        { "#0.00#", { 12, "12.00" } },
        { "#0.00#", { 0.8756, "0.876" } },
        { "#0.###", { 12, "12" } },
        { "#0.###", { 12.5, "12.5" } },
        { "#0.###", { 0.875, "0.875" } },
    };
    for (const auto& [format, c] : optional)
        EXPECT_EQ(
            ReportFormat::Parse(QString::fromLatin1(format)).Apply(c.first), QString::fromLatin1(c.second))
            << format << ' ' << c.first;
    EXPECT_EQ(
        ReportFormat::Parse(QStringLiteral("#0.00#")).Apply(Money::FromUnits(8750)), QStringLiteral("0.875"));
}

// What a formula cannot mean is its error, never a guess: digits of another script were read
// as 0 ({Amt} > ٥٠٠ as Amt > 0), a day outside the calendar as an empty date, a text beside an
// amount as 0, a format of 40 decimals printed another figure.
TEST(ReportExpression, WhatAFormulaCannotMeanIsRefused)
{
    for (const char* text : { "{Damt} > ٥٠٠", "١ + 1", "{Pcs} = ۷" })
        EXPECT_THROW(Expression::Parse(QString::fromUtf8(text)), ReportError) << text;
    for (const char* text : { "Date (2026,13,45)", "Date (2026,02,29)", "Date (2026,0,1)",
             "Date ('31/02/2026')", "Date (5)", "{Damt} = 'abc'", "'12a' < {Camt}", "{Camt} in ['x', 200]",
             "{Damt} - 'abc'", "ToText({Damt}, '#0.0000000000000000000000000000000000000000')",
             "ToText({Qty}, '#0.00000000000')" }) {
        try {
            const QString out = Eval(text);
            ADD_FAILURE() << text << " gave " << out.toStdString();
        } catch (const ReportError&) {
        }
    }
    // What they can mean still reads.
    const std::pair<const char*, const char*> read[] = {
        { "Date (2028,02,29)", "29/02/2028" },
        { "Date ('')", "" },
        { "{Camt} = '200.00'", "True" },
        { "{Damt} < ' 123.5 '", "True" },
        { "ToText({Damt}, '#0.0000000000')", "123.4567000000" },
    };
    for (const auto& [text, expected] : read)
        EXPECT_EQ(Eval(text), QString::fromUtf8(expected)) << text;
}

// An empty value is unknown, as in SQL: compared, computed or matched it stays empty, "not"
// leaves it so, "and" is false only beside false and "or" true only beside true. Before, an
// empty value was unequal to everything (so "<> 'A'" held) and counted as 0 in sums.
TEST(ReportExpression, EmptyValuesAreUnknownAsInSql)
{
    const std::pair<const char*, const char*> cases[] = {
        { "{None} <> 'A'", "" },
        { "{None} = {None}", "" },
        { "not ({None} = 'A')", "" },
        { "{None} = 'A' or {Pcs} = 7", "True" },
        { "{None} = 'A' and {Pcs} = 8", "False" },
        { "{None} = 'A' and {Pcs} = 7", "" },
        { "{None} in ['A', 'B']", "" },
        { "{Pcs} in [7, {None}]", "True" },
        { "{Pcs} in [8, {None}]", "" },
        { "{Pcs} in {None} to 5", "False" },
        { "{Pcs} in {None} to 9", "" },
        { "{None} like 'A*'", "" },
        { "{None} + 1", "" },
        { "{Camt} - {None}", "" },
        { "IIf({None} <> 0, 'shown', 'not shown')", "not shown" },
        { "'Name : ' & {None}", "Name : " }, // joined texts take it as empty
        { "IsNull({None})", "True" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Eval(text), QString::fromUtf8(expected)) << text;
}

// A quote before any word a formula goes on with ends the text there; a quote inside a name
// (D'Souza) still reads as part of it.
TEST(ReportExpression, AQuoteBeforeAContinuingWordEndsTheText)
{
    const std::pair<const char*, const char*> read[] = {
        { "{Name} & '1' like 'D*1'", "True" },
        { "{Name} & '1' LIKE 'x*'", "False" },
        { "'b' in 'a' to 'c'", "True" },
        { "'z' in ['x', 'y']", "False" },
        { "'a' = 'a' and 'b' = 'c'", "False" },
        { "'a' = 'b' or 'c' = 'c'", "True" },
        { "{Name} = 'D'Souza'", "True" },
        { "{Name} = 'D'Souza' and 'it''s' like 'it*'", "True" },
        { "'not' & 'in' & 'like'", "notinlike" },
    };
    for (const auto& [text, expected] : read)
        EXPECT_EQ(Eval(text), QString::fromUtf8(expected)) << text;
    // A text followed by a word the formula cannot take there is refused, not read as one text
    // that runs on to the next quote.
    for (const char* text : { "{Name} = 'z' like 'A1z'", "{Name} = 'x' in ['x']", "'a' not 'b'" })
        EXPECT_THROW(Expression::Parse(QString::fromUtf8(text)), ReportError) << text;
}

} // namespace
