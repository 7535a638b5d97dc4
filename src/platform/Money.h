#pragma once

#include "platform/Rounding.h"

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// An amount beyond what the books can hold: arithmetic refuses it instead of wrapping round.
class MoneyRangeError : public std::overflow_error {
public:
    MoneyRangeError();
    virtual QString Message() const;

protected:
    explicit MoneyRangeError(const char* what);
};

// A typed amount that is no number at all: refused like one beyond the books, never read as 0.
class MoneyTextError : public MoneyRangeError {
public:
    explicit MoneyTextError(const QString& text);
    QString Message() const override; // "Invalid Amount : <text>"

private:
    QString text_;
};

// An exact amount of rupees in ten-thousandths (four decimals), the fixed-point currency the
// books are kept in. Sums and comparisons are exact; rounding happens only where asked for.
// Every operation whose result lies beyond MaxUnits throws MoneyRangeError.
class Money {
public:
    static constexpr int64_t Scale = 10000;
    // About 92 lakh crore rupees, a tenth of the 64-bit range so that sums of stored amounts
    // are checked before they could wrap.
    static constexpr int64_t MaxUnits = INT64_MAX / 10;

    constexpr Money() = default;
    // Units as stored (no check: reading a stored value never fails).
    static constexpr Money FromUnits(int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money Rupees(int64_t rupees) { return Checked(__int128(rupees) * Scale); }
    // A double taken at its decimal form (15 significant digits), rounded half to even to four
    // decimals as the currency type does. Infinite, NaN or out-of-range values throw.
    static Money FromDouble(double value);
    // An exact decimal (a worked-out figure, a product, a sum of texts) rounded to four decimals
    // with the mode; one beyond the books throws MoneyRangeError.
    static Money FromDecimal(const Rounding::Decimal& value, Rounding::Mode mode = Rounding::Mode::HalfEven);
    // "12.50", "-3", " 7.125 "; nullopt when the text is not a plain number.
    static std::optional<Money> FromText(const QString& text);
    // An amount box as it is saved: blank (or only a sign or point being typed) is zero; a
    // number beyond the books throws MoneyRangeError and any other text MoneyTextError.
    static Money FromTextOrZero(const QString& text);

    constexpr int64_t Units() const { return units_; }
    double ToDouble() const { return double(units_) / Scale; }
    bool IsZero() const { return units_ == 0; }
    bool IsNegative() const { return units_ < 0; }
    constexpr Money Abs() const { return units_ < 0 ? -*this : *this; }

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

    constexpr Money operator-() const { return Checked(-__int128(units_)); }
    constexpr Money operator+(Money o) const { return Checked(__int128(units_) + o.units_); }
    constexpr Money operator-(Money o) const { return Checked(__int128(units_) - o.units_); }
    constexpr Money& operator+=(Money o) { return *this = *this + o; }
    constexpr Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

    Rounding::Decimal ToDecimal() const;

private:
    [[noreturn]] static void OutOfRange();
    static constexpr Money Checked(__int128 units)
    {
        if (units > MaxUnits || units < -MaxUnits)
            OutOfRange();
        return Money(int64_t(units));
    }
    constexpr explicit Money(int64_t units)
        : units_(units)
    {
    }
    int64_t units_ = 0;
};
