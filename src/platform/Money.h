#pragma once

#include "platform/Rounding.h"

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// An exact amount of rupees in ten-thousandths (four decimals), the fixed-point currency the
// books are kept in. Sums and comparisons are exact; rounding happens only where asked for.
class Money {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money FromUnits(int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money Rupees(int64_t rupees) { return Money(rupees * Scale); }
    // A double taken at its decimal form (15 significant digits), rounded half to even to four
    // decimals as the currency type does.
    static Money FromDouble(double value);
    // "12.50", "-3", " 7.125 "; nullopt when the text is not a plain number.
    static std::optional<Money> FromText(const QString& text);
    // Like FromText, but a text that is not a number counts as zero (amount boxes left blank).
    static Money FromTextOrZero(const QString& text);

    constexpr int64_t Units() const { return units_; }
    double ToDouble() const { return double(units_) / Scale; }
    bool IsZero() const { return units_ == 0; }
    bool IsNegative() const { return units_ < 0; }
    Money Abs() const { return Money(units_ < 0 ? -units_ : units_); }

    // Rounded to the given decimals (0..4): half to even (the documents' Round) or half away
    // from zero (the display formats).
    Money Rounded(int decimals, Rounding::Mode mode = Rounding::Mode::HalfEven) const;
    // Multiplication by a rate or quantity, rounded half to even to four decimals.
    Money Times(double factor) const;
    // Division by a count or rate, rounded half to even to four decimals; zero divisor gives zero.
    Money DividedBy(double divisor) const;

    // "#0.00" style text: fixed decimals, half away from zero, no grouping.
    QString Format(int decimals = 2) const;
    // Shortest exact text ("12.5", "-3", "0.0001").
    QString ToText() const;

    constexpr Money operator-() const { return Money(-units_); }
    constexpr Money operator+(Money o) const { return Money(units_ + o.units_); }
    constexpr Money operator-(Money o) const { return Money(units_ - o.units_); }
    Money& operator+=(Money o)
    {
        units_ += o.units_;
        return *this;
    }
    Money& operator-=(Money o)
    {
        units_ -= o.units_;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

    Rounding::Decimal ToDecimal() const;

private:
    constexpr explicit Money(int64_t units)
        : units_(units)
    {
    }
    int64_t units_ = 0;
};
