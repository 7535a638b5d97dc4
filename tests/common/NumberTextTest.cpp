#include "common/NumberText.h"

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

} // namespace

TEST(NumberText, LeadingNumberReadsWhatATextStartsWith)
{
    const std::pair<const char*, double> cases[]
        = { { "12.5", 12.5 }, { " 7 kg", 7 }, { "-3.25x", -3.25 }, { "+4", 4 }, { ".5", 0.5 }, { "12.", 12 },
              { "1,000", 1 }, { "1.2.3", 1.2 }, { "abc", 0 }, { "", 0 }, { "-", 0 }, { "A-12", 0 } };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(text)).ToDouble(), value) << text;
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
