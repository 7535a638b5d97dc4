/*
 * Turns an amount into words by rounding it to whole paise, splitting off the rupees and spelling
 * each part from its decimal digits. Words and Rest call each other: Words names the highest unit
 * and passes the digits below it to Rest, which drops leading zeros so that Words never starts on
 * a 0.
 */
#include "common/AmountInWords.h"

#include "platform/Rounding.h"

#include <array>

namespace {

const std::array<const char*, 21> Ones = { "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven",
    "Eight", "Nine", "Ten", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
    "Eighteen", "Nineteen", "Twenty" };
// Indexed by the tens digit. Values up to 20 come from Ones, so the first two entries are not
// reached.
const std::array<const char*, 10> Tens
    = { "", "Ten", "Twenty", "Thirty", "Fourty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety" };

QString Words(const QString& digits);

// What follows a unit word: the remaining digits without their leading zeros, or nothing.
QString Rest(const QString& digits)
{
    // "05" gives Five, and "000" gives an empty text.
    int i = 0;
    while (i < digits.size() && digits[i] == u'0')
        ++i;
    return i < digits.size() ? Words(digits.mid(i)) : QString();
}

// Words of a run of digits that does not begin with 0.
QString Words(const QString& digits)
{
    const int n = int(digits.size());
    auto digit = [&](int i) { return digits[i].unicode() - u'0'; };
    if (n == 1)
        return QString::fromLatin1(Ones[size_t(digit(0))]);
    if (n == 2) {
        const int v = digit(0) * 10 + digit(1);
        if (v < 21)
            return QString::fromLatin1(Ones[size_t(v)]);
        QString w = QString::fromLatin1(Tens[size_t(digit(0))]);
        if (digit(1) != 0)
            w += u' ' + QString::fromLatin1(Ones[size_t(digit(1))]);
        return w;
    }
    if (n == 3)
        return QString::fromLatin1(Ones[size_t(digit(0))]) + QStringLiteral(" Hundred ")
            + Rest(digits.mid(1));
    // Thousands take up to two digits, lakhs two, and crores whatever is left above them.
    const int unitDigits = n <= 5 ? 3 : (n <= 7 ? 5 : 7);
    const char* unit = n <= 5 ? " Thousand " : (n <= 7 ? " Lakh " : " Crore ");
    return Words(digits.left(n - unitDigits)) + QString::fromLatin1(unit) + Rest(digits.mid(n - unitDigits));
}

} // namespace

namespace {

QString WordsOfPaise(int64_t signedPaise)
{
    const bool negative = signedPaise < 0;
    // The sign is taken off before the split, so neither rupees nor paise can be negative.
    const int64_t all = negative ? -signedPaise : signedPaise;
    const int64_t rupees = all / 100, paise = all % 100;
    QString text = negative ? QStringLiteral("Minus Rupees ") : QStringLiteral("Rupees ");
    // The number's text has no leading zeros, as Words needs, and 0 rupees reads Zero.
    text += Words(QString::number(rupees));
    if (paise != 0)
        text += QStringLiteral(" And ") + Words(QString::number(paise)) + QStringLiteral(" Paisa Only");
    else
        text += QStringLiteral(" Only");
    return text;
}

} // namespace

QString AmountInWordsText(Money amount)
{
    // Rounding comes before the sign is looked at, so -0.004 becomes 0 paise and reads without
    // Minus.
    return WordsOfPaise(int64_t(amount.ToDecimal().ScaledTo(2, Rounding::Mode::HalfAwayFromZero)));
}
