/*
 * Turns the text of the From and To boxes into accepted input, then into refusals, then into a
 * selection formula. The box functions return the text to show, and the two checks return a list
 * that is empty when the range passes.
 */
#include "common/SerialRange.h"

#include "common/NumberText.h"

namespace SerialRange {
namespace {

int Compare(const Rounding::Decimal& a, const Rounding::Decimal& b)
{
    const double x = a.ToDouble();
    const double y = b.ToDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

QString Typed(const QString& text)
{
    if (text.isEmpty())
        return text;
    if (!IsNumericText(text))
        return QString();
    const QString t = text.trimmed();
    if (t.startsWith(u'-'))
        return t.mid(1).trimmed();
    // Numeric text without a minus goes back as typed, surrounding spaces included; -12 has
    // already returned as 12.
    return text;
}

QString FocusIn(const QString& text)
{
    if (text.trimmed().isEmpty() || LeadingNumber(text).IsZero())
        return QString();
    return text;
}

QString FocusOut(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QStringList Check(const QString& from, const QString& to, bool checkOrder)
{
    QStringList messages;
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty())
        messages << BlankMessage;
    // Not an else: From 5 with an empty To compares 0 with 5 and gives both messages.
    if (checkOrder && Compare(LeadingNumber(to), LeadingNumber(from)) < 0)
        messages << OrderMessage;
    return messages;
}

QStringList CheckSrNo(bool chosen, const QString& from, const QString& to)
{
    QStringList messages;
    if (chosen && from.trimmed().isEmpty())
        messages << FromSrNoMissing;
    if (chosen && to.trimmed().isEmpty())
        messages << ToSrNoMissing;
    if (Compare(LeadingNumber(to), LeadingNumber(from)) < 0)
        messages << SrNoOrderMessage;
    return messages;
}

QString Number(const QString& text)
{
    const Rounding::Decimal d = LeadingNumber(text);
    // Keeps the decimals the number has: an Exponent of -2 asks for two places, 0 or above for
    // none.
    return d.ToFixed(std::max(0, -d.Exponent), Rounding::Mode::HalfEven);
}

QString Selection(const QString& field, const QString& from, const QString& to)
{
    const QString f = u'{' + field + u'}';
    return f + QStringLiteral(" >=") + Number(from) + QStringLiteral(" and ") + f + QStringLiteral(" <= ")
        + Number(to);
}

} // namespace SerialRange
