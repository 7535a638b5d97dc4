/*
 * Turns dates and times into text and back with fixed patterns and the C locale. Short dates take
 * their pattern from the settings unless the running thread has a ShortDateOfThread standing,
 * which both formatting and parsing then follow.
 */
#include "platform/Formats.h"

#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QLocale>

namespace Formats {

namespace {

thread_local const QString* ThreadShortDate = nullptr;

} // namespace

QString ShortDateFormat()
{
    return ThreadShortDate ? *ThreadShortDate : Settings::ShortDateFormat();
}

// The thread's pointer refers to this object's own member, and the previous one is kept for the
// destructor. Nested objects must therefore end in reverse order, on the thread that made them.
ShortDateOfThread::ShortDateOfThread(QString format)
    : format_(std::move(format))
    , before_(ThreadShortDate)
{
    ThreadShortDate = &format_;
}

ShortDateOfThread::~ShortDateOfThread()
{
    ThreadShortDate = before_;
}

QString FormatTime(const QTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("h:mm:ss AP"));
}

QString FormatShortDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    const QString format = ShortDateFormat();
    // The usual format is written directly: long reports format a date on every line.
    if (format == u"dd/MM/yyyy" && date.year() >= 1000 && date.year() <= 9999) {
        // Exactly ten characters with no terminator, hence the explicit length below; the year
        // check guarantees four digits.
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

// With today in 2024, a year read as 1973 is below 1974 and becomes 2073, while 1974 stays.
QDate ParseDate(const QString& text, const QString& format)
{
    QDate d = QLocale::c().toDate(text, format);
    // The locale reads a year of two digits in the 1900s.
    if (d.isValid() && format.contains(QStringLiteral("yy")) && !format.contains(QStringLiteral("yyyy")))
        while (d.year() < Clock::Today().year() - 50)
            d = d.addYears(100);
    return d;
}

QDate ParseShortDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = ParseDate(t, ShortDateFormat());
    // Only the first ten characters are tried as ISO, so "2024-03-05 10:00" still gives its date.
    if (!d.isValid())
        d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

QString FormulaDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy,MM,dd"));
}

} // namespace Formats
