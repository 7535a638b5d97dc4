/*
 * Converts cell text to typed values and stored values back to cell text, with the column's Reader
 * or Shown choosing the rule. LineTable picks the read function by the type of the line's field,
 * and calls Show to fill cells that have no rule of their own. DateTextRefusal only checks a text
 * and words the message.
 */
#include "common/LineColumns.h"

#include "platform/Formats.h"
#include "platform/Rounding.h"

namespace LineColumns {

QString DateTextRefusal(const QString& name, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || Formats::ParseShortDate(t).isValid())
        return {};
    return QStringLiteral("Invalid ") + name + QStringLiteral(" (") + t + QStringLiteral(")...");
}

int64_t ReadWhole(Reader reader, const QString& text)
{
    switch (reader) {
    case Reader::WholeToEven:
        return LeadingWhole(text, Rounding::Mode::HalfEven);
    case Reader::StrictReal:
        return StrictWhole(text);
    // Readers without a case land here, so an integer field left at Reader::Text is still read as
    // a number.
    default:
        return LeadingWhole(text);
    }
}

double ReadReal(Reader reader, const QString& text)
{
    switch (reader) {
    case Reader::WholeToEven:
        // Half to even turns 2.5 into 2, where Whole gives 3.
        return double(LeadingWhole(text, Rounding::Mode::HalfEven));
    case Reader::Whole:
        return double(LeadingWhole(text));
    case Reader::StrictReal:
        return StrictReal(text);
    default:
        return LeadingReal(text);
    }
}

Money ReadAmount(Reader reader, const QString& text)
{
    return reader == Reader::LeadingAmount ? LeadingAmount(text) : Money::FromTextOrZero(text);
}

QDate ReadDate(Reader, const QString& text)
{
    // The grid holds the settings' short date, never the machine's locale.
    return Formats::ParseShortDate(text.trimmed());
}

QString Show(Shown shown, int decimals, const Value& value)
{
    // Tested before any conversion, so a missing amount shows as an empty cell and not as a zero.
    if (value.IsNull())
        return {};
    switch (shown) {
    // A stored figure is never rounded for its cell: read back, the cell stores what it held.
    case Shown::Fixed:
        return FormatAtLeast(value.ToDouble(), decimals);
    case Shown::Amount:
        return FormatAtLeast(value.ToMoney(), decimals);
    case Shown::AmountText:
        return value.ToMoney().ToText();
    case Shown::ShortDate:
        return Formats::FormatShortDate(value.ToDate());
    case Shown::Plain:
    case Shown::Text:
        break;
    }
    return value.ToText();
}

} // namespace LineColumns
