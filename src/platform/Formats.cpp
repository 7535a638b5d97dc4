#include "platform/Formats.h"

#include "platform/Settings.h"

#include <QLocale>

namespace Formats {

QString FormatTime(const QTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("h:mm:ss AP"));
}

QString FormatShortDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    const QString format = Settings::ShortDateFormat();
    // The usual format is written directly: long reports format a date on every line.
    if (format == u"dd/MM/yyyy" && date.year() >= 1000 && date.year() <= 9999) {
        char16_t text[10];
        const auto two = [&text](int at, int v) {
            text[at] = char16_t(u'0' + v / 10);
            text[at + 1] = char16_t(u'0' + v % 10);
        };
        two(0, date.day());
        text[2] = u'/';
        two(3, date.month());
        text[5] = u'/';
        two(6, date.year() / 100);
        two(8, date.year() % 100);
        return QString(reinterpret_cast<const QChar*>(text), 10);
    }
    return QLocale::c().toString(date, format);
}

QDate ParseShortDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QLocale::c().toDate(t, Settings::ShortDateFormat());
    if (!d.isValid())
        d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

QString FormulaDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy,MM,dd"));
}

} // namespace Formats
