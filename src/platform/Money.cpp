#include "platform/Money.h"

#include <QRegularExpression>
#include <cmath>

using Rounding::Decimal;
using Rounding::Mode;

namespace {
bool InRange(__int128 units)
{
    return units <= Money::MaxUnits && units >= -Money::MaxUnits;
}
} // namespace

MoneyRangeError::MoneyRangeError()
    : std::overflow_error("amount out of range")
{
}

MoneyRangeError::MoneyRangeError(const char* what)
    : std::overflow_error(what)
{
}

MoneyTextError::MoneyTextError(const QString& text)
    : MoneyRangeError("not an amount")
    , text_(text.trimmed())
{
}

QString MoneyTextError::Message() const
{
    return QStringLiteral("Invalid Amount : ") + text_;
}

QString MoneyRangeError::Message() const
{
    return QStringLiteral("The amount is beyond the largest amount the books can hold.");
}

void Money::OutOfRange()
{
    throw MoneyRangeError();
}

Money Money::FromDouble(double value)
{
    if (!std::isfinite(value))
        OutOfRange();
    return Checked(Decimal::FromDouble(value).ScaledTo(4, Mode::HalfEven));
}

Money Money::FromDecimal(const Decimal& value, Mode mode)
{
    // ScaledTo stops at 10^37, far beyond the range, so any larger value is refused too.
    return Checked(value.ScaledTo(4, mode));
}

std::optional<Money> Money::FromText(const QString& text)
{
    const auto d = Decimal::FromText(text);
    if (!d || d->Exponent > 20)
        return std::nullopt;
    const __int128 units = d->ScaledTo(4, Mode::HalfEven);
    if (!InRange(units))
        return std::nullopt;
    return Money(int64_t(units));
}

Money Money::FromTextOrZero(const QString& text)
{
    const QString t = text.trimmed();
    bool digits = false, other = false;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c != u'+' && c != u'-' && c != u'.')
            other = true;
    }
    if (!digits && !other)
        return Money();
    if (const auto m = FromText(t))
        return *m;
    // A plain number FromText refuses is one beyond the books.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (number.match(t).hasMatch())
        throw MoneyRangeError();
    throw MoneyTextError(t);
}

Decimal Money::ToDecimal() const
{
    Decimal d;
    d.Negative = units_ < 0;
    d.Digits = units_ < 0 ? -__int128(units_) : __int128(units_);
    d.Exponent = -4;
    return d;
}

Money Money::Rounded(int decimals, Mode mode) const
{
    const __int128 scaled = ToDecimal().ScaledTo(decimals, mode);
    __int128 back = scaled;
    for (int i = decimals; i < 4; ++i)
        back *= 10;
    return Checked(back);
}

Money Money::Times(double factor) const
{
    if (!std::isfinite(factor))
        OutOfRange();
    Decimal f = Decimal::FromDouble(factor);
    Decimal product;
    product.Negative = (units_ < 0) != f.Negative && units_ != 0 && f.Digits != 0;
    product.Digits = (units_ < 0 ? -__int128(units_) : __int128(units_)) * f.Digits;
    product.Exponent = f.Exponent - 4;
    // ScaledTo stops at 10^37, far beyond the range, so a huge factor is refused too.
    return Checked(product.ScaledTo(4, Mode::HalfEven));
}

Money Money::DividedBy(double divisor) const
{
    if (divisor == 0.0)
        return Money();
    if (!std::isfinite(divisor))
        OutOfRange();
    Decimal d = Decimal::FromDouble(divisor);
    // units / (D x 10^e) in ten-thousandths, computed with 18 guard digits then rounded.
    const __int128 numerator = (units_ < 0 ? -__int128(units_) : __int128(units_));
    __int128 scaled = numerator;
    int exponent = -d.Exponent;
    int guard = 0;
    while (guard < 18 && scaled < (__int128(1) << 100)) {
        scaled *= 10;
        ++guard;
    }
    Decimal q;
    q.Digits = scaled / d.Digits;
    // Keep the remainder's sign of life so that an exact half is told from a little more.
    if (scaled % d.Digits != 0)
        q.Digits = q.Digits * 10 + 1, --exponent;
    q.Exponent = exponent - guard;
    q.Negative = (units_ < 0) != d.Negative;
    return Checked(q.ScaledTo(0, Mode::HalfEven));
}

QString Money::Format(int decimals) const
{
    if (decimals < 0 || decimals > 4)
        return ToDecimal().ToFixed(decimals, Mode::HalfAwayFromZero);
    // Up to four places the units are written directly: a report formats every amount it prints.
    static constexpr uint64_t Step[] = { 10000, 1000, 100, 10, 1 };
    const uint64_t step = Step[decimals];
    const bool negative = units_ < 0;
    const uint64_t magnitude = negative ? 0 - uint64_t(units_) : uint64_t(units_);
    uint64_t q = magnitude / step;
    if ((magnitude % step) * 2 >= step && step > 1)
        ++q; // half away from zero
    char text[32];
    char* const end = text + sizeof text;
    char* p = end;
    const bool shown = negative && q != 0; // what rounds to zero has no sign
    for (int d = 0; d < decimals; ++d) {
        *--p = char('0' + q % 10);
        q /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = char('0' + q % 10);
        q /= 10;
    } while (q != 0);
    if (shown)
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}

QString Money::ToText() const
{
    QString t = ToDecimal().ToFixed(4, Mode::HalfEven);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}
