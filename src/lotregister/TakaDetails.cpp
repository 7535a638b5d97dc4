/*
 * Turns the typed metres of a dispatch line into a total, a count and, where a character is
 * refused, the place to cut the text. Read walks the characters once, gathers one taka as a whole
 * number and adds it to the sum at each "+"; only the finished sum is rounded to two decimals.
 * ForPrint works on its own and checks nothing, so it copies other characters as they stand.
 */
#include "lotregister/TakaDetails.h"

#include "platform/Rounding.h"

#include <array>

namespace {

// Takas are summed as whole units of 10^-MaxDigits metres: a taka of at most MaxDigits digits
// stays below 10^30 units, so even a text of 2^31 characters cannot overflow the sum.
constexpr int Scale = TakaDetails::MaxDigits;

__int128 Pow10(int n)
{
    __int128 v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

// Rounding once, on the exact sum, keeps the small parts: 0.004+0.004 is 0.008 and shows "0.01",
// where rounding each taka first would show "0.00".
QString TwoDecimals(__int128 units)
{
    Rounding::Decimal d;
    d.Digits = units;
    d.Exponent = -Scale;
    return d.ToFixed(2, Rounding::Mode::HalfAwayFromZero);
}

} // namespace

const QString TakaDetails::Title = QStringLiteral("Taka Details");
const QString TakaDetails::NotValid
    = QStringLiteral("Not A Valid Taka Detail. Only Numbers or '+' Sign Can Be Entered...");
const QString TakaDetails::TwoPlusSigns = QStringLiteral("Cannot Enter More Than One Consecutive + Sign...");
const QString TakaDetails::TwoDots = QStringLiteral("Cannot Enter More Than One Dot For A Single Taka...");

TakaDetails::Reading TakaDetails::Read(QStringView text)
{
    Reading r;
    if (text.isEmpty()) {
        r.Total = QStringLiteral("0.00");
        return r;
    }
    // The factor for a taka with i decimals is 10^(15-i), worked out once. For "10.5" pending is
    // 105 and fraction 1, so 105 x 10^14 units are added, which is 10.5 metres.
    static const std::array<__int128, Scale + 1> scales = [] {
        std::array<__int128, Scale + 1> s {};
        for (int i = 0; i <= Scale; ++i)
            s[size_t(i)] = Pow10(Scale - i);
        return s;
    }();
    __int128 sum = 0;
    int64_t pending = 0; // the open taka's digits, without its point
    int digits = 0, fraction = 0;
    bool afterDot = false, dotAllowed = true, plusAllowed = true;
    int64_t count = 0;
    const QChar* chars = text.data();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Leading zeros and decimals count as digits too. The limit keeps pending below 10^15,
            // well inside int64_t, and fraction at 15 or less, inside the scales table.
            if (digits == MaxDigits) {
                r.Refusal = NotValid;
                break;
            }
            pending = pending * 10 + (c - u'0');
            ++digits;
            if (afterDot)
                ++fraction;
            plusAllowed = true;
        } else if (c == u'.') {
            if (!dotAllowed) {
                r.Refusal = TwoDots;
                break;
            }
            dotAllowed = false;
            afterDot = true;
            plusAllowed = true;
        } else if (c == u'+') {
            // plusAllowed starts true, so a leading "+" closes an empty taka: "+5" gives a count
            // of 2 and a total of "5.00".
            if (!plusAllowed) {
                r.Refusal = TwoPlusSigns;
                break;
            }
            sum += __int128(pending) * scales[size_t(fraction)];
            pending = 0;
            digits = fraction = 0;
            afterDot = false;
            ++count;
            dotAllowed = true;
            plusAllowed = false;
        } else {
            r.Refusal = NotValid;
            break;
        }
    }
    // A refusal does not lose what was read before it: "5++" stops at i = 2 and still answers
    // "5.00" and a count of 1, the same as "5+".
    if (!r.Refusal.isEmpty()) {
        r.CutAt = i;
        if (i == 0) {
            r.Total = QStringLiteral("0.00");
            return r;
        }
    }
    // The last taka counts without its "+": the screen shows what the print form lists.
    if (digits > 0) {
        sum += __int128(pending) * scales[size_t(fraction)];
        ++count;
    }
    if (count > 0) {
        r.Total = TwoDecimals(sum);
        r.CountShown = true;
        r.Count = count;
    }
    return r;
}

QString TakaDetails::ForPrint(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'+')
            out += text[i];
        else if (i + 1 < text.size())
            out += QStringLiteral(" + ");
    }
    return out;
}
