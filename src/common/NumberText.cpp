#include "common/NumberText.h"

#include "platform/Rounding.h"

#include <algorithm>

namespace {

QString Format(const QString& text, int decimals)
{
    const auto d = Rounding::Decimal::FromText(text);
    return d ? d->ToFixed(decimals, Rounding::Mode::HalfAwayFromZero) : QString();
}

} // namespace

QString FormatWhole(const QString& text)
{
    return Format(text, 0);
}

QString FormatTwoDecimals(const QString& text)
{
    return Format(text, 2);
}

QString FormatThreeDecimals(const QString& text)
{
    return Format(text, 3);
}

bool IsNumericText(const QString& text)
{
    return Rounding::Decimal::FromText(text).has_value();
}

bool IsNumericKey(int code)
{
    if (code >= 0 && code <= 26)
        return true;
    return code > 0 && code < 128 && QByteArrayView("0123456789+-.").contains(char(code));
}

Rounding::Decimal LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return {};
    return Rounding::Decimal::FromText(text.mid(start, i - start)).value_or(Rounding::Decimal {});
}

QString PlainNumber(const Rounding::Decimal& number)
{
    QString text = number.ToFixed(std::max(0, -number.Exponent), Rounding::Mode::HalfEven);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}
