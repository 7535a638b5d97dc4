#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Decimal rounding done on a number's decimal form, never on its binary approximation:
// a double is first read at 15 significant digits, so 2.675 rounds as the 2.675 a user typed.
namespace Rounding {

enum class Mode { HalfEven, HalfAwayFromZero };

// A value as sign, integer digits and a power-of-ten exponent (value = Digits x 10^Exponent).
struct Decimal {
    bool Negative = false;
    __int128 Digits = 0;
    int Exponent = 0;

    // Significant digits a text's value keeps exactly; its further digits still round it.
    static constexpr int MaxSignificant = 36;

    static Decimal FromDouble(double value);
    // Reads "[-+]digits[.digits]" with blanks around; nullopt when not a plain number. A number
    // of any length is read; beyond MaxSignificant significant digits it is rounded to odd.
    static std::optional<Decimal> FromText(const QString& text);

    // The exact product (digits beyond 36 significant ones are rounded half to even).
    Decimal Times(const Decimal& other) const;
    // The exact sum and difference (the finer one's last digits are rounded half to even only
    // where both would need more than 36 digits).
    Decimal Plus(const Decimal& other) const;
    Decimal Minus(const Decimal& other) const;
    // x % of this value: this x x / 100, exact.
    Decimal Percent(const Decimal& x) const;
    // Rounds to the given number of decimals (may be negative for tens, hundreds...).
    Decimal RoundedTo(int decimals, Mode mode) const;
    // Scaled integer: value x 10^decimals, rounded with the mode.
    __int128 ScaledTo(int decimals, Mode mode) const;
    double ToDouble() const;
    // Exactly `decimals` digits after the point; "-" only for a non-zero result.
    QString ToFixed(int decimals, Mode mode) const;
    // The same value without the zeros that end its decimals ("13.100" is 13.1).
    Decimal Trimmed() const;
    // At least `decimals` digits after the point and every further digit the value has ("18" ->
    // "18.00", "13.125" -> "13.125"): the whole value, never rounded for showing.
    QString ToAtLeast(int decimals) const;
    bool IsZero() const { return Digits == 0; }
};

// The Round of the documents' arithmetic: half to even.
double Round(double value, int decimals = 0);
// The display formats' rounding: half away from zero.
double RoundHalfAway(double value, int decimals = 0);
// "#0", "#0.00", "#0.000" and the like: fixed decimals, half away from zero, no grouping.
QString FormatFixed(double value, int decimals);

} // namespace Rounding
