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

} // namespace Formats
