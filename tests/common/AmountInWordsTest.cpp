#include "common/AmountInWords.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* input;
    const char* words;
};

class AmountInWordsCases : public ::testing::TestWithParam<Case> { };

// An amount as a box holds it, read the way the boxes are saved.
TEST_P(AmountInWordsCases, FromTheTypedAmount)
{
    const Money amount = Money::FromText(QString::fromLatin1(GetParam().input)).value_or(Money());
    EXPECT_EQ(AmountInWordsText(amount), QString::fromLatin1(GetParam().words)) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(Table, AmountInWordsCases,
    ::testing::Values(Case { "0", "Rupees Zero Only" }, Case { "0.50", "Rupees Zero And Fifty Paisa Only" },
        Case { "0.05", "Rupees Zero And Five Paisa Only" }, Case { "5", "Rupees Five Only" },
        Case { "-5", "Minus Rupees Five Only" },
        Case { "-12.30", "Minus Rupees Twelve And Thirty Paisa Only" },
        Case { "21", "Rupees Twenty One Only" }, Case { "20", "Rupees Twenty Only" },
        Case { "45", "Rupees Fourty Five Only" }, Case { "100", "Rupees One Hundred  Only" },
        Case { "100.50", "Rupees One Hundred  And Fifty Paisa Only" },
        Case { "105", "Rupees One Hundred Five Only" }, Case { "115", "Rupees One Hundred Fifteen Only" },
        Case { "1005", "Rupees One Thousand Five Only" },
        Case { "12345", "Rupees Twelve Thousand Three Hundred Fourty Five Only" },
        Case { "10000", "Rupees Ten Thousand  Only" },
        Case { "150000", "Rupees One Lakh Fifty Thousand  Only" },
        Case { "2500000", "Rupees Twenty Five Lakh  Only" }, Case { "10000001", "Rupees One Crore One Only" },
        Case { "999999999.99",
            "Rupees Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine And "
            "Ninety Nine Paisa Only" },
        // Beyond nine digits the crore count is put into words by the same rules.
        Case { "1000000000", "Rupees One Hundred  Crore  Only" },
        Case { "12345678901",
            "Rupees One Thousand Two Hundred Thirty Four Crore Fifty Six Lakh Seventy Eight "
            "Thousand Nine Hundred One Only" },
        // More than two decimals: rounded to paise, half away from zero.
        Case { "0.125", "Rupees Zero And Thirteen Paisa Only" },
        Case { "0.994", "Rupees Zero And Ninety Nine Paisa Only" }, Case { "0.995", "Rupees One Only" },
        Case { "-0.001", "Rupees Zero Only" }, Case { "abc", "Rupees Zero Only" }));

TEST(AmountInWords, MoneyAmounts)
{
    EXPECT_EQ(AmountInWordsText(Money::FromText(QStringLiteral("40")).value()),
        QStringLiteral("Rupees Fourty Only"));
    EXPECT_EQ(
        AmountInWordsText(Money::FromUnits(1250)), QStringLiteral("Rupees Zero And Thirteen Paisa Only"));
}

} // namespace

namespace {

// An amount beyond the books is refused, not spelt as the number it wrapped round to.
TEST(AmountInWords, AnAmountBeyondTheBooksIsRefused)
{
    for (const char* input : { "99999999999999999999", "-92233720368547758.08" }) {
        EXPECT_THROW(AmountInWordsText(Money::FromTextOrZero(QString::fromLatin1(input))), MoneyRangeError)
            << input;
    }
}

} // namespace
