#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The program's own date and time formats, whatever the machine's locale says.
namespace Formats {

// "h:mm:ss tt": hours without a leading zero, AM/PM.
QString FormatTime(const QTime& time);
// The short date format of the settings ("dd/MM/yyyy").
QString FormatShortDate(const QDate& date);
// A date typed or shown in the short date format (ISO is taken too); invalid when neither.
QDate ParseShortDate(const QString& text);
// A date in the given format; a year of two digits is the one of its century nearest today.
QDate ParseDate(const QString& text, const QString& format);
// "yyyy,MM,dd" as report selection formulas write dates.
QString FormulaDate(const QDate& date);

// The short date format of the settings, or the one this thread was given.
QString ShortDateFormat();
// While one stands, its thread formats and reads short dates with the format it was given
// instead of the settings': work on a thread of its own (a long report laid out while its first
// page shows) takes its formats as values when it starts and reads no setting while it runs.
class ShortDateOfThread {
public:
    explicit ShortDateOfThread(QString format);
    ~ShortDateOfThread();
    ShortDateOfThread(const ShortDateOfThread&) = delete;
    ShortDateOfThread& operator=(const ShortDateOfThread&) = delete;

private:
    QString format_;
    const QString* before_;
};

} // namespace Formats
