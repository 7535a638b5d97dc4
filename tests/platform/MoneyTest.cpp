#include "platform/Money.h"
#include "platform/Rounding.h"
#include "platform/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

struct RoundCase {
    double value;
    int decimals;
    const char* halfEven;
    const char* halfAway;
};

class RoundingCases : public ::testing::TestWithParam<RoundCase> { };

TEST_P(RoundingCases, RoundsTheDecimalFormNotTheBinaryOne)
{
    const RoundCase c = GetParam();
    const auto d = Rounding::Decimal::FromDouble(c.value);
    EXPECT_EQ(d.ToFixed(c.decimals, Rounding::Mode::HalfEven), QString::fromLatin1(c.halfEven));
    EXPECT_EQ(d.ToFixed(c.decimals, Rounding::Mode::HalfAwayFromZero), QString::fromLatin1(c.halfAway));
    EXPECT_EQ(Rounding::FormatFixed(c.value, c.decimals), QString::fromLatin1(c.halfAway));
    EXPECT_DOUBLE_EQ(Rounding::Round(c.value, c.decimals), QString::fromLatin1(c.halfEven).toDouble());
    EXPECT_DOUBLE_EQ(
        Rounding::RoundHalfAway(c.value, c.decimals), QString::fromLatin1(c.halfAway).toDouble());
}

INSTANTIATE_TEST_SUITE_P(Table, RoundingCases,
    ::testing::Values(RoundCase { 52.5, 0, "52", "53" }, RoundCase { 151.5, 0, "152", "152" },
        RoundCase { -2.5, 0, "-2", "-3" }, RoundCase { 2.5, 0, "2", "3" },
        RoundCase { 0.125, 2, "0.12", "0.13" }, RoundCase { 2.675, 2, "2.68", "2.68" },
        RoundCase { 1.005, 2, "1.00", "1.01" }, RoundCase { 12.125, 2, "12.12", "12.13" },
        RoundCase { -0.004, 2, "0.00", "0.00" }, RoundCase { 7.5, 0, "8", "8" },
        RoundCase { 1234567.8949, 3, "1234567.895", "1234567.895" }, RoundCase { 0.0, 2, "0.00", "0.00" },
        RoundCase { -3, 2, "-3.00", "-3.00" }, RoundCase { 1250, -2, "1200", "1300" }));

// Whole numbers take a short way in; they must come out as their written digits, and those of
// more than 15 digits still keep only the 15 a double holds.
TEST(Money, WholeNumbersReadAsTheirDigits)
{
    const std::pair<double, const char*> cases[] = { { 1, "1" }, { -1, "-1" }, { 10, "10" }, { 365, "365" },
        { -120000, "-120000" }, { 999999999999999.0, "999999999999999" },
        { -123456789012345.0, "-123456789012345" }, { 1e15, "1000000000000000" },
        { 4503599627370497.0, "4503599627370500" }, { 1e20, "100000000000000000000" } };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Rounding::Decimal::FromDouble(value).ToFixed(0, Rounding::Mode::HalfEven),
            QString::fromLatin1(text))
            << value;
    EXPECT_EQ(Money::Rupees(7300).DividedBy(365.0), Money::Rupees(20));
    EXPECT_EQ(Money::Rupees(20).Times(-365.0), Money::Rupees(-7300));
}

TEST(Money, TextRoundTripsExactly)
{
    EXPECT_EQ(Money::FromText(QStringLiteral(" 12.50 "))->Units(), 125000);
    EXPECT_EQ(Money::FromText(QStringLiteral("-3"))->Units(), -30000);
    EXPECT_EQ(Money::FromText(QStringLiteral("0.00005"))->Units(), 0); // half to even
    EXPECT_EQ(Money::FromText(QStringLiteral("0.00015"))->Units(), 2);
    EXPECT_FALSE(Money::FromText(QStringLiteral("12a")));
    EXPECT_FALSE(Money::FromText(QStringLiteral("1.2.3")));
    EXPECT_FALSE(Money::FromText(QString()));
    // Far beyond any amount: refused, never wrapped round to a negative.
    EXPECT_FALSE(Money::FromText(QStringLiteral("1000000000000000")));
    EXPECT_FALSE(Money::FromText(QString(60, u'9')));
    EXPECT_THROW(Money::FromDouble(1e16), MoneyRangeError);
    EXPECT_EQ(Money::FromText(QStringLiteral("99999999999.99"))->Format(2), QStringLiteral("99999999999.99"));
    EXPECT_EQ(Money::FromUnits(125000).ToText(), QStringLiteral("12.5"));
    EXPECT_EQ(Money::FromUnits(-1).ToText(), QStringLiteral("-0.0001"));
    EXPECT_EQ(Money::FromUnits(125000).Format(2), QStringLiteral("12.50"));
    EXPECT_EQ(Money::FromUnits(1250).Format(2), QStringLiteral("0.13")); // 0.125 away from zero
}

// Amounts are written straight from their units up to four places; what they show must be the
// exact decimal's rounding half away from zero, signs and the ends of the range included.
TEST(Money, FormatWritesWhatTheExactDecimalRoundsTo)
{
    std::vector<int64_t> units = { 0, 1, -1, 4, 5, -5, 49, 50, -50, 99, 100, 149, 150, -150, 4999, 5000,
        -5000, 9999, 10000, -10000, 125000, 1250, -1250, 123456789, -123456789, Money::MaxUnits,
        -Money::MaxUnits, Money::MaxUnits - 4999, -(Money::MaxUnits - 5000) };
    uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 2000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const int64_t span = i % 2 ? 1000000 : Money::MaxUnits;
        units.push_back(int64_t(seed % uint64_t(2 * span + 1)) - span);
    }
    for (const int64_t u : units)
        for (int decimals = 0; decimals <= 4; ++decimals) {
            const Money m = Money::FromUnits(u);
            EXPECT_EQ(m.Format(decimals), m.ToDecimal().ToFixed(decimals, Rounding::Mode::HalfAwayFromZero))
                << u << " to " << decimals << " places";
        }
    EXPECT_EQ(Money::FromUnits(-49).Format(2), QStringLiteral("0.00"));
    EXPECT_EQ(Money::FromUnits(-50).Format(2), QStringLiteral("-0.01"));
    EXPECT_EQ(Money::FromUnits(-5000).Format(0), QStringLiteral("-1"));
}

// An amount box as it is saved: only a blank box (or a sign or point being typed) is zero; a
// typed 1000000000000000 was saved as 0, as was any text that is no number.
TEST(Money, OnlyABlankBoxIsZero)
{
    const std::pair<const char*, const char*> read[]
        = { { "", "0" }, { "   ", "0" }, { "-", "0" }, { ".", "0" }, { "+.", "0" }, { " 12.50 ", "12.5" },
              { "-3", "-3" }, { ".5", "0.5" }, { "92233720368547.758", "92233720368547.758" } };
    for (const auto& [text, amount] : read)
        EXPECT_EQ(Money::FromTextOrZero(QString::fromLatin1(text)).ToText(), QString::fromLatin1(amount))
            << text;
    auto refusal = [](const char* text) -> QString {
        try {
            Money::FromTextOrZero(QString::fromLatin1(text));
        } catch (const MoneyRangeError& e) {
            return e.Message();
        }
        return QStringLiteral("(read)");
    };
    const QString range = MoneyRangeError().Message();
    const std::pair<const char*, QString> refused[]
        = { { "1000000000000000", range }, { "-92233720368547.7581", range },
              { "99999999999999999999999999999999999", range }, { "abc", "Invalid Amount : abc" },
              { "1e15", "Invalid Amount : 1e15" }, { " 1,000 ", "Invalid Amount : 1,000" },
              { "1.2.3", "Invalid Amount : 1.2.3" }, { "5-", "Invalid Amount : 5-" } };
    for (const auto& [text, message] : refused)
        EXPECT_EQ(refusal(text), message) << text;
    // A stored text is read as it stands and never refused.
    EXPECT_EQ(Value(QStringLiteral("abc")).ToMoney(), Money());
}

TEST(Money, ManySmallAmountsSumToExactlyZero)
{
    // Ten thousand receipts of 0.10 against one payment of 1000.00, and a run of odd amounts
    // posted and reversed: a double would leave crumbs, Money leaves none.
    Money total;
    for (int i = 0; i < 10000; ++i)
        total += Money::FromDouble(0.1);
    total -= Money::Rupees(1000);
    EXPECT_TRUE(total.IsZero());

    Money drcr;
    const double amounts[] = { 0.07, 1.01, 33.33, 0.29, 123456.78, 0.01, 99.99 };
    for (int round = 0; round < 1000; ++round)
        for (double a : amounts)
            drcr += Money::FromDouble(a);
    for (int round = 0; round < 1000; ++round)
        for (double a : amounts)
            drcr -= Money::FromText(QString::number(a, 'f', 2)).value();
    EXPECT_EQ(drcr, Money());
}

TEST(Money, RatesAndRoundingHalfToEven)
{
    const Money bill = Money::FromText(QStringLiteral("1234.55")).value();
    EXPECT_EQ(bill.Times(0.05).Format(4), QStringLiteral("61.7275"));
    EXPECT_EQ(bill.Times(0.05).Rounded(0), Money::Rupees(62));
    EXPECT_EQ(Money::FromText(QStringLiteral("52.5"))->Rounded(0), Money::Rupees(52));
    EXPECT_EQ(Money::FromText(QStringLiteral("151.5"))->Rounded(0), Money::Rupees(152));
    EXPECT_EQ(Money::FromText(QStringLiteral("-2.5"))->Rounded(0, Rounding::Mode::HalfAwayFromZero),
        Money::Rupees(-3));
    EXPECT_EQ(Money::FromText(QStringLiteral("2.675"))->Rounded(2), Money::FromText(QStringLiteral("2.68")));
    EXPECT_EQ(Money::Rupees(100).DividedBy(3).Format(4), QStringLiteral("33.3333"));
    EXPECT_EQ(Money::Rupees(2).DividedBy(3).Format(4), QStringLiteral("0.6667"));
    EXPECT_EQ(Money::FromUnits(1).DividedBy(2), Money()); // exact half of a unit goes to even 0
    EXPECT_EQ(Money::FromUnits(3).DividedBy(2), Money::FromUnits(2));
    EXPECT_EQ(Money::Rupees(5).DividedBy(0), Money());
    EXPECT_EQ(Money::Rupees(-7).Times(1.5), Money::FromText(QStringLiteral("-10.5")));
}

TEST(Money, ArithmeticBeyondTheRangeIsRefusedNotWrapped)
{
    const Money max = Money::FromUnits(Money::MaxUnits);
    const Money big = Money::Rupees(100000000000); // 1e11 rupees
    const std::vector<std::pair<const char*, std::function<Money()>>> refused = {
        { "sum", [&] { return max + Money::FromUnits(1); } },
        { "difference", [&] { return -max - Money::FromUnits(1); } },
        { "sum in place",
            [&] {
                Money m = max;
                return m += max;
            } },
        { "difference in place",
            [&] {
                Money m = -max;
                return m -= max;
            } },
        { "times a million", [&] { return big.Times(1e6); } },
        { "times minus a million", [&] { return big.Times(-1e6); } },
        { "times infinity", [&] { return Money::Rupees(1).Times(INFINITY); } },
        { "times NaN", [&] { return Money::Rupees(1).Times(NAN); } },
        { "divided by a tiny rate", [&] { return big.DividedBy(1e-9); } },
        { "divided by NaN", [&] { return big.DividedBy(NAN); } },
        { "rupees", [] { return Money::Rupees(INT64_MAX / 1000); } },
        { "from a huge double", [] { return Money::FromDouble(-1e300); } },
        { "from infinity", [] { return Money::FromDouble(INFINITY); } },
        { "negated lowest stored", [] { return -Money::FromUnits(INT64_MIN); } },
        { "absolute lowest stored", [] { return Money::FromUnits(INT64_MIN).Abs(); } },
        { "stored beyond range plus zero", [] { return Money::FromUnits(INT64_MAX) + Money(); } },
    };
    for (const auto& [what, op] : refused)
        EXPECT_THROW(op(), MoneyRangeError) << what;

    // Right at the edge the figures are still exact.
    EXPECT_EQ((max - Money::FromUnits(1)) + Money::FromUnits(1), max);
    EXPECT_EQ((-max).Abs(), max);
    EXPECT_EQ(big.Times(100).Format(2), QStringLiteral("10000000000000.00"));
    EXPECT_FALSE(MoneyRangeError().Message().isEmpty());
}

} // namespace

namespace {

TEST(Decimal, ProductsAreExact)
{
    auto d = [](const char* t) { return *Rounding::Decimal::FromText(QString::fromLatin1(t)); };
    const auto half = Rounding::Mode::HalfAwayFromZero;
    // 10.005 x 2.000 is 20.01 exactly; through doubles it may come out a hair below.
    EXPECT_EQ(d("10.005").Times(d("2.000")).ToFixed(6, half), QStringLiteral("20.010000"));
    EXPECT_EQ(d("1.125").Times(d("3.333")).ToFixed(6, half), QStringLiteral("3.749625"));
    EXPECT_EQ(d("-2.5").Times(d("0.01")).ToFixed(3, half), QStringLiteral("-0.025"));
    EXPECT_EQ(d("-2.5").Times(d("-4")).ToFixed(0, half), QStringLiteral("10"));
    EXPECT_EQ(d("0").Times(d("-4")).ToFixed(2, half), QStringLiteral("0.00"));
    // Factors too long for one product are shortened, never wrapped.
    const auto big = d("123456789012345678901234567").Times(d("98765432109876543210"));
    EXPECT_FALSE(big.Negative);
    EXPECT_GT(big.ToDouble(), 1.2e46);
    EXPECT_LT(big.ToDouble(), 1.3e46);
}

TEST(Decimal, SumsDifferencesAndPercentagesAreExact)
{
    auto d = [](const char* t) { return *Rounding::Decimal::FromText(QString::fromLatin1(t)); };
    const auto half = Rounding::Mode::HalfEven;
    struct Case {
        const char *A, *B, *Sum, *Difference;
    } cases[] = {
        { "0.1", "0.2", "0.3000000000", "-0.1000000000" },
        { "42926.13", "5305.669668", "48231.7996680000", "37620.4603320000" },
        { "-2.26", "2.26", "0.0000000000", "-4.5200000000" },
        { "0", "-7.5", "-7.5000000000", "7.5000000000" },
        { "1000000000000", "0.0000000001", "1000000000000.0000000001", "999999999999.9999999999" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.A);
        EXPECT_EQ(d(c.A).Plus(d(c.B)).ToFixed(10, half), QString::fromLatin1(c.Sum));
        EXPECT_EQ(d(c.A).Minus(d(c.B)).ToFixed(10, half), QString::fromLatin1(c.Difference));
    }
    EXPECT_EQ(d("49437.5946597").Percent(d("5")).ToFixed(9, half), QStringLiteral("2471.879732985"));
    // Digits beyond 36 are given up by the finer one, never wrapped.
    const auto wide = d("123456789012345678901234567890").Plus(d("0.123456789"));
    EXPECT_EQ(wide.ToFixed(6, half), QStringLiteral("123456789012345678901234567890.123457"));
    EXPECT_EQ(Money::FromDecimal(d("46965.714926715")).Format(4), QStringLiteral("46965.7149"));
    EXPECT_EQ(Money::FromDecimal(d("0.00005")).Format(4), QStringLiteral("0.0000"));
    EXPECT_EQ(Money::FromDecimal(d("0.00005"), Rounding::Mode::HalfAwayFromZero).Format(4),
        QStringLiteral("0.0001"));
    EXPECT_THROW(Money::FromDecimal(d("1000000000000000000000000")), MoneyRangeError);
}

} // namespace

namespace {

// Digits beyond the thirtieth significant one were dropped: "0.00005000...0004" read as
// 0.00005 and so as the amount 0.0000, and a number of more than thirty digits was no number.
TEST(Decimal, EveryDigitOfATextCountsForItsRounding)
{
    const QString tiny = QStringLiteral("0.00005") + QString(40, u'0') + QStringLiteral("4");
    EXPECT_EQ(Money::FromText(tiny)->ToText(), QStringLiteral("0.0001"));
    EXPECT_EQ(Money::FromTextOrZero(QStringLiteral("-") + tiny).ToText(), QStringLiteral("-0.0001"));
    EXPECT_EQ(Money::FromText(QStringLiteral("0.00005") + QString(40, u'0'))->ToText(), QStringLiteral("0"));
    EXPECT_EQ(
        Money::FromText(QStringLiteral("0.00015") + QString(40, u'0'))->ToText(), QStringLiteral("0.0002"));
    const QString longest = QStringLiteral("1.") + QString(34, u'0') + QStringLiteral("5");
    EXPECT_EQ(Rounding::Decimal::FromText(longest)->ToFixed(35, Rounding::Mode::HalfEven), longest);
    // Thirty-one nines are thirty-one nines, and their text shows every one of them.
    EXPECT_EQ(Rounding::Decimal::FromText(QString(31, u'9'))->ToFixed(2, Rounding::Mode::HalfEven),
        QString(31, u'9') + QStringLiteral(".00"));
    EXPECT_EQ(Rounding::Decimal::FromText(QStringLiteral("-") + QString(36, u'1'))
                  ->ToFixed(0, Rounding::Mode::HalfEven),
        QStringLiteral("-") + QString(36, u'1'));
    // A number of any length is a number: as an amount it is beyond the books, never 0.
    EXPECT_THROW(Money::FromTextOrZero(QString(45, u'7')), MoneyRangeError);
    EXPECT_FALSE(Money::FromText(QString(45, u'7')));
    EXPECT_DOUBLE_EQ(Rounding::Decimal::FromText(QString(45, u'7'))->ToDouble(), 7.777777777777778e44);
}

TEST(Money, FromDecimalRoundsAndRefusesWhatTheBooksCannotHold)
{
    auto d = [](const char* t) { return *Rounding::Decimal::FromText(QString::fromLatin1(t)); };
    EXPECT_EQ(Money::FromDecimal(d("2.00005")).ToText(), QStringLiteral("2"));
    EXPECT_EQ(Money::FromDecimal(d("-2.00015")).ToText(), QStringLiteral("-2.0002"));
    EXPECT_EQ(Money::FromDecimal(d("92233720368547.758")).Units(), Money::MaxUnits);
    EXPECT_THROW(Money::FromDecimal(d("92233720368547.7581")), MoneyRangeError);
    EXPECT_THROW(Money::FromDecimal(d("31").Times(d("92233720368547"))), MoneyRangeError);
}

} // namespace

namespace {

// A stored real too large for a whole number reads as the end of the range, never as whatever
// llround made of it; a NaN reads as 0.
TEST(Value, RealsBeyondTheWholeRangeStayAtItsEnds)
{
    EXPECT_EQ(Value(1e300).ToInt(), INT64_MAX);
    EXPECT_EQ(Value(-1e300).ToInt(), INT64_MIN);
    EXPECT_EQ(Value(QStringLiteral("1e30")).ToInt(), INT64_MAX);
    EXPECT_EQ(Value(std::nan("")).ToInt(), 0);
    EXPECT_EQ(Value(1e300).ToMoney().Units(), INT64_MAX);
    EXPECT_EQ(Value(2.5).ToInt(), 3);
    EXPECT_EQ(Value(-2.5).ToInt(), -3);
}

} // namespace
