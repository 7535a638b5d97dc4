#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Rounding {
namespace {

__int128 Pow10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Divides by 10^n and rounds the quotient with the mode (n >= 1).
__int128 DivRound(__int128 digits, int n, Mode mode)
{
    if (n > 38)
        return 0;
    const __int128 divisor = Pow10(n);
    __int128 q = digits / divisor;
    const __int128 r = digits % divisor;
    const __int128 twice = r * 2;
    if (twice > divisor || (twice == divisor && (mode == Mode::HalfAwayFromZero || (q % 2) != 0)))
        ++q;
    return q;
}

QString Int128ToText(__int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    char buf[64];
    int pos = 63;
    buf[pos] = '\0';
    while (v > 0) {
        buf[--pos] = char('0' + int(v % 10));
        v /= 10;
    }
    return QString::fromLatin1(buf + pos);
}

} // namespace

Decimal Decimal::FromDouble(double value)
{
    Decimal d;
    if (!std::isfinite(value) || value == 0.0)
        return d;
    // A whole number of up to 15 digits is held exactly: its digits are the number itself.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value) {
        d.Negative = value < 0;
        d.Digits = static_cast<int64_t>(std::fabs(value));
        while (d.Digits % 10 == 0) {
            d.Digits /= 10;
            ++d.Exponent;
        }
        return d;
    }
    char buf[40];
    // 15 significant digits: the precision a double holds for every decimal of that length.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const char* p = buf;
    if (*p == '-') {
        d.Negative = true;
        ++p;
    }
    __int128 digits = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; *p && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        digits = digits * 10 + (*p - '0');
        if (afterPoint)
            ++fractionDigits;
    }
    const int exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.Digits = digits;
    d.Exponent = exp10 - fractionDigits;
    while (d.Digits != 0 && d.Digits % 10 == 0) {
        d.Digits /= 10;
        ++d.Exponent;
    }
    return d;
}

std::optional<Decimal> Decimal::FromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    Decimal d;
    int i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        d.Negative = t[0] == u'-';
        ++i;
    }
    bool sawDigit = false, afterPoint = false;
    int fractionDigits = 0, significant = 0;
    // Digits beyond MaxSignificant are not kept, but they still count: those before the point
    // for the size of the number, any of them that is not 0 for its rounding. Such a number is
    // rounded to odd (its last kept digit made odd), so that rounding it again later to fewer
    // digits gives what rounding the whole text would.
    int droppedWhole = 0;
    bool droppedSome = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.') {
            if (afterPoint)
                return std::nullopt;
            afterPoint = true;
        } else if (c >= u'0' && c <= u'9') {
            sawDigit = true;
            const int digit = c.unicode() - u'0';
            if (significant < MaxSignificant) {
                d.Digits = d.Digits * 10 + digit;
                if (d.Digits != 0)
                    ++significant;
                if (afterPoint)
                    ++fractionDigits;
            } else {
                if (!afterPoint)
                    ++droppedWhole;
                droppedSome = droppedSome || digit != 0;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!sawDigit)
        return std::nullopt;
    d.Exponent = droppedWhole - fractionDigits;
    if (droppedSome && d.Digits % 2 == 0)
        ++d.Digits;
    if (d.Digits == 0)
        d.Negative = false;
    return d;
}

Decimal Decimal::Times(const Decimal& other) const
{
    Decimal a = *this;
    Decimal b = other;
    auto digitCount = [](__int128 v) {
        int n = 0;
        for (; v > 0; v /= 10)
            ++n;
        return n;
    };
    // Keep the product within 37 digits: shorten the longer factor first.
    while (digitCount(a.Digits) + digitCount(b.Digits) > 37) {
        Decimal& longer = digitCount(a.Digits) >= digitCount(b.Digits) ? a : b;
        longer.Digits = DivRound(longer.Digits, 1, Mode::HalfEven);
        ++longer.Exponent;
    }
    Decimal p;
    p.Digits = a.Digits * b.Digits;
    p.Exponent = a.Exponent + b.Exponent;
    p.Negative = p.Digits != 0 && a.Negative != b.Negative;
    return p;
}

Decimal Decimal::Plus(const Decimal& other) const
{
    if (other.Digits == 0)
        return *this;
    if (Digits == 0)
        return other;
    Decimal a = *this;
    Decimal b = other;
    Decimal& fine = a.Exponent <= b.Exponent ? a : b;
    Decimal& coarse = a.Exponent <= b.Exponent ? b : a;
    auto digitCount = [](__int128 v) {
        int n = 0;
        for (; v > 0; v /= 10)
            ++n;
        return n;
    };
    // The coarser one is scaled to the finer one's exponent; where that would not fit, the
    // finer one gives up its last digits instead.
    while (fine.Exponent < coarse.Exponent
        && digitCount(coarse.Digits) + (coarse.Exponent - fine.Exponent) > 36) {
        fine.Digits = DivRound(fine.Digits, 1, Mode::HalfEven);
        ++fine.Exponent;
    }
    const __int128 scaled = coarse.Digits * Pow10(coarse.Exponent - fine.Exponent);
    const __int128 sum = (fine.Negative ? -fine.Digits : fine.Digits) + (coarse.Negative ? -scaled : scaled);
    Decimal r;
    r.Negative = sum < 0;
    r.Digits = sum < 0 ? -sum : sum;
    r.Exponent = r.Digits == 0 ? 0 : fine.Exponent;
    return r;
}

Decimal Decimal::Minus(const Decimal& other) const
{
    Decimal negated = other;
    negated.Negative = other.Digits != 0 && !other.Negative;
    return Plus(negated);
}

Decimal Decimal::Percent(const Decimal& x) const
{
    Decimal p = Times(x);
    p.Exponent -= 2;
    return p;
}

__int128 Decimal::ScaledTo(int decimals, Mode mode) const
{
    const int64_t shift = int64_t(Exponent) + decimals; // value x 10^decimals = Digits x 10^shift
    __int128 v;
    if (shift >= 0) {
        int digits = 0;
        for (__int128 d = Digits; d > 0; d /= 10)
            ++digits;
        // Beyond 37 digits the value does not fit: it stays at the largest that does.
        if (Digits == 0)
            v = 0;
        else if (digits + shift > 37)
            v = Pow10(37);
        else
            v = Digits * Pow10(int(shift));
    } else
        v = -shift > 38 ? 0 : DivRound(Digits, int(-shift), mode);
    return Negative ? -v : v;
}

Decimal Decimal::RoundedTo(int decimals, Mode mode) const
{
    // More decimals than the value has: nothing to round (and nothing to overflow).
    if (decimals >= -Exponent)
        return *this;
    Decimal r;
    const __int128 scaled = ScaledTo(decimals, mode);
    if (scaled == 0)
        return r;
    r.Negative = scaled < 0;
    r.Digits = scaled < 0 ? -scaled : scaled;
    r.Exponent = -decimals;
    return r;
}

double Decimal::ToDouble() const
{
    const QString text = (Negative ? QStringLiteral("-") : QString()) + Int128ToText(Digits)
        + QStringLiteral("e") + QString::number(Exponent);
    return std::strtod(text.toLatin1().constData(), nullptr);
}

QString Decimal::ToFixed(int decimals, Mode mode) const
{
    QString digits;
    bool negative = false;
    if (Digits != 0 && int64_t(Exponent) + decimals > 0) {
        // Nothing to round: the digits and their zeros, however long (ScaledTo stops at 10^37).
        negative = Negative;
        digits = Int128ToText(Digits) + QString(Exponent + decimals, u'0');
    } else {
        const __int128 scaled = ScaledTo(decimals, mode);
        negative = scaled < 0;
        digits = Int128ToText(negative ? -scaled : scaled);
    }
    if (decimals < 0 && digits != QStringLiteral("0"))
        digits += QString(-decimals, u'0');
    if (decimals > 0) {
        if (digits.size() <= decimals)
            digits = QString(decimals + 1 - digits.size(), u'0') + digits;
        digits.insert(digits.size() - decimals, u'.');
    }
    return negative ? u'-' + digits : digits;
}

Decimal Decimal::Trimmed() const
{
    Decimal d = *this;
    if (d.Digits == 0)
        d.Exponent = std::max(d.Exponent, 0);
    while (d.Exponent < 0 && d.Digits % 10 == 0) {
        d.Digits /= 10;
        ++d.Exponent;
    }
    return d;
}

QString Decimal::ToAtLeast(int decimals) const
{
    const Decimal d = Trimmed();
    return d.ToFixed(std::max(decimals, -d.Exponent), Mode::HalfAwayFromZero);
}

double Round(double value, int decimals)
{
    return Decimal::FromDouble(value).RoundedTo(decimals, Mode::HalfEven).ToDouble();
}

double RoundHalfAway(double value, int decimals)
{
    return Decimal::FromDouble(value).RoundedTo(decimals, Mode::HalfAwayFromZero).ToDouble();
}

QString FormatFixed(double value, int decimals)
{
    return Decimal::FromDouble(value).ToFixed(decimals, Mode::HalfAwayFromZero);
}

} // namespace Rounding
