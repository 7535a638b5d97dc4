#include "common/FieldBinding.h"

#include <QLineEdit>

namespace {

// A binding of the window's own: a signed amount from a box and a side, and a column left
// unwritten while its box is empty.
TEST(FieldBindingTest, CustomBindingsConvertBothWaysOrLeaveTheColumn)
{
    QLineEdit amount;
    bool credit = false;
    FieldBinding b { QStringLiteral("OpBal"), &amount, FieldBinding::Kind::Custom };
    b.Reader = [&]() -> std::optional<Value> {
        if (amount.text().isEmpty())
            return std::nullopt;
        const Money m = Money::FromTextOrZero(amount.text());
        return Value(credit ? -m : m);
    };
    b.Writer = [&](const Value& v) {
        amount.setText(v.ToMoney().Abs().Format(2));
        credit = v.ToMoney().IsNegative();
    };
    b.Clearer = [&] { amount.setText(QStringLiteral("0")); };

    b.Write(Value(Money::Rupees(-250)));
    EXPECT_EQ(amount.text(), QStringLiteral("250.00"));
    EXPECT_TRUE(credit);
    ASSERT_TRUE(b.Stored().has_value());
    EXPECT_EQ(b.Stored()->ToMoney(), Money::Rupees(-250));
    EXPECT_EQ(b.Read().ToMoney(), Money::Rupees(-250));
    b.Clear();
    EXPECT_EQ(amount.text(), QStringLiteral("0"));
    amount.clear();
    EXPECT_FALSE(b.Stored().has_value());
    EXPECT_TRUE(b.Read().IsNull());
    // The other kinds are always written.
    FieldBinding text { QStringLiteral("Name"), &amount };
    EXPECT_EQ(text.Stored()->ToText(), QString());
}

} // namespace
