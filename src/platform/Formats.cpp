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
    return date.isValid() ? QLocale::c().toString(date, Settings::ShortDateFormat()) : QString();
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
