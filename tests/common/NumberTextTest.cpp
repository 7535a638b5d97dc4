#include "common/NumberText.h"

#include "TypedTexts.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(NumberText, FormatsHalfAwayFromZeroAndBlanksNonNumbers)
{
    struct Case {
        const char* text;
        const char* whole;
        const char* two;
        const char* three;
    } cases[] = {
        { "12.125", "12", "12.13", "12.125" },
        { "-3", "-3", "-3.00", "-3.000" },
        { "7.5", "8", "7.50", "7.500" },
        { "2.5", "3", "2.50", "2.500" },
        { "-2.5", "-3", "-2.50", "-2.500" },
        { "0.125", "0", "0.13", "0.125" },
        { " 15 ", "15", "15.00", "15.000" },
        { "+4.0005", "4", "4.00", "4.001" },
        { "abc", "", "", "" },
        { "", "", "", "" },
        { "1.2.3", "", "", "" },
        { "-", "", "", "" },
        { "1,000", "", "", "" },
        { ".5", "1", "0.50", "0.500" },
    };
    for (const auto& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(FormatWhole(t), QString::fromLatin1(c.whole)) << c.text;
        EXPECT_EQ(FormatTwoDecimals(t), QString::fromLatin1(c.two)) << c.text;
        EXPECT_EQ(FormatThreeDecimals(t), QString::fromLatin1(c.three)) << c.text;
    }
}

TEST(NumberText, NumericKeyFilter)
{
    for (int code : std::initializer_list<int> { 8, 9, 13, 1, 26, '0', '5', '9', '+', '-', '.' })
        EXPECT_TRUE(IsNumericKey(code)) << code;
    for (int code : std::initializer_list<int> { 27, 32, '/', 'a', 'E', ',', 127, 200 })
        EXPECT_FALSE(IsNumericKey(code)) << code;
}

// A numeric box swallows the characters the filter refuses; Esc (the window's way out), Delete
// and keys without a character type nothing and pass.
TEST(NumberText, NumericBoxesSwallowOnlyTheCharactersRefused)
{
    for (const char* text : { "a", " ", "/", ",", "E" })
        EXPECT_TRUE(NumericBoxRefusesKey(QString::fromLatin1(text))) << text;
    for (const char* text : { "", "\x1b", "\x7f", "\b", "\x17", "5", "-", "." })
        EXPECT_FALSE(NumericBoxRefusesKey(QString::fromLatin1(text))) << int(text[0]);
}

} // namespace

TEST(NumberText, LeadingNumberReadsWhatATextStartsWith)
{
    const std::pair<const char*, double> cases[]
        = { { "12.5", 12.5 }, { " 7 kg", 7 }, { "-3.25x", -3.25 }, { "+4", 4 }, { ".5", 0.5 }, { "12.", 12 },
              { "1,000", 1 }, { "1.2.3", 1.2 }, { "abc", 0 }, { "", 0 }, { "-", 0 }, { "A-12", 0 } };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(text)).ToDouble(), value) << text;
}

// A stored figure shows its format's places, and every further digit it has.
TEST(NumberText, AStoredFigureShowsAtLeastItsFormatsPlaces)
{
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = { { 2.5, 0, "2.5" }, { 3, 0, "3" }, { 44.5, 0, "44.5" }, { 12.345, 2, "12.345" },
        { 10, 2, "10.00" }, { 0.1 + 0.2, 2, "0.30" }, { -1.25, 2, "-1.25" }, { 0, 2, "0.00" } };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAtLeast(c.value, c.decimals), QString::fromLatin1(c.shown)) << c.value;
    EXPECT_EQ(
        FormatAtLeast(Money::FromText(QStringLiteral("100.456")).value(), 2), QStringLiteral("100.456"));
    EXPECT_EQ(FormatAtLeast(Money::FromText(QStringLiteral("100.4")).value(), 2), QStringLiteral("100.40"));
}

TEST(NumberText, PlainNumberDropsTheZerosThatAddNothing)
{
    using Rounding::Decimal;
    const std::pair<Decimal, const char*> cases[] = { { *Decimal::FromText("10.00"), "10" },
        { *Decimal::FromText("2.50"), "2.5" }, { Decimal::FromDouble(7.0929), "7.0929" },
        { Decimal::FromDouble(1200), "1200" }, { *Decimal::FromText("-0.250"), "-0.25" }, { Decimal {}, "0" },
        { Decimal::FromText("2.50")->Times(*Decimal::FromText("4.00")), "10" } };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(PlainNumber(number), QString::fromLatin1(text)) << text;
}

// Amounts and whole numbers as documents store them: one too large is refused, never wrapped
// round into another number or read as 0.
TEST(NumberText, AmountsAndWholeNumbersBeyondWhatIsStoredAreRefused)
{
    const std::pair<const char*, const char*> amounts[] = {
        { "12.50 Rs", "12.5" },
        { "", "0" },
        { "abc", "0" },
        { "92233720368547.758", "92233720368547.758" },
        { "-92233720368547.758", "-92233720368547.758" },
        { "92233720368547.75805", "92233720368547.758" }, // half to even at four decimals
        { "92233720368547.7581", nullptr },
        { "9999999800000001.00", nullptr }, // 99,999,999 x 99,999,999
        { "1000000000000000000000000000000000", nullptr }, // far beyond the books
        { "-99999999999999999999", nullptr },
    };
    for (const auto& [text, amount] : amounts) {
        const QString t = QString::fromLatin1(text);
        EXPECT_EQ(FitsAmount(t), amount != nullptr) << text;
        if (amount)
            EXPECT_EQ(LeadingAmount(t).ToText(), QString::fromLatin1(amount)) << text;
        else
            EXPECT_THROW(LeadingAmount(t), MoneyRangeError) << text;
    }
    const std::pair<const char*, std::optional<int64_t>> wholes[] = {
        { "101", 101 },
        { " 12.5 kg", 13 },
        { "-2.5", -3 },
        { "abc", 0 },
        { "999999999999999999", 999999999999999999 },
        { "0000000000000000000042", 42 },
        { "1000000000000000000", std::nullopt },
        { "99999999999999999999", std::nullopt }, // was INT64_MIN
        { "-9223372036854775809", std::nullopt },
    };
    for (const auto& [text, whole] : wholes) {
        const QString t = QString::fromLatin1(text);
        EXPECT_EQ(FitsWhole(t), whole.has_value()) << text;
        if (whole)
            EXPECT_EQ(LeadingWhole(t), *whole) << text;
        else
            EXPECT_THROW(LeadingWhole(t), WholeRangeError) << text;
    }
    EXPECT_EQ(WholeRangeError().Message(), QStringLiteral("Number Cannot Have More Than 18 Digits..."));
}

namespace {

// What each reading of a typed number makes of one table of texts: a number, or the message that
// refuses the text. None reads a number too large as 0 or as another number.
TEST(NumberText, TheReadingsOfATypedText)
{
    using namespace TypedTexts;
    for (const Row& row : Rows()) {
        const QString& t = row.Text;
        EXPECT_EQ(Outcome([&] { return Number(LeadingReal(t)); }), row.Leading) << qPrintable(t);
        EXPECT_EQ(Outcome([&] { return Number(StrictReal(t)); }), row.Strict) << qPrintable(t);
        EXPECT_EQ(Outcome([&] { return Money::FromTextOrZero(t).ToText(); }), row.Amount) << qPrintable(t);
        EXPECT_EQ(Outcome([&] { return LeadingAmount(t).ToText(); }), row.LeadingAmount) << qPrintable(t);
        EXPECT_EQ(Outcome([&] { return QString::number(LeadingWhole(t)); }), row.Whole) << qPrintable(t);
        EXPECT_EQ(Outcome([&] { return QString::number(LeadingWhole(t, Rounding::Mode::HalfEven)); }),
            row.WholeToEven)
            << qPrintable(t);
        // The rules' messages are the readers' own (a refusal is a message, never a number).
        EXPECT_EQ(NumberRefusal(t), row.Strict.contains(u' ') ? row.Strict : QString()) << qPrintable(t);
        EXPECT_EQ(AmountRefusal(t), row.Amount.contains(u' ') ? row.Amount : QString()) << qPrintable(t);
    }
    // A sign or a point alone is a number being typed.
    for (const char* typing : { "-", "+", ".", "-." })
        EXPECT_EQ(StrictReal(QString::fromLatin1(typing)), 0.0) << typing;
}

} // namespace

namespace {

// A code is the whole text or none: a text that only starts with one names no code.
TEST(NumberText, ACodeIsTheWholeTextOrNone)
{
    const struct {
        const char* Text;
        int64_t Code;
    } cases[] = { { "12", 12 }, { " 12 ", 12 }, { "007", 7 }, { "+7", 7 }, { "-3", -3 }, { "12x", 0 },
        { "x12", 0 }, { "1 2", 0 }, { "1.5", 0 }, { "", 0 }, { "  ", 0 },
        { "9223372036854775807", INT64_MAX }, { "99999999999999999999", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(CodeNumber(QString::fromLatin1(c.Text)), c.Code) << c.Text;
}

} // namespace
