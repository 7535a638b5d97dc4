#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The texts the purchase challan reports hand the report engine: the sub-header, the selection
// formula over qry_ChallanReports for a period and an optional party and item, the layout's
// report file, and the party and item names the window offers.
namespace ChallanReports {

enum class Layout { ChallanWise, DateWise };

// "All Party Challan", "P and Challan", "I and Challan" or "P and I", then " (From <from> to <to>)",
// dates in the short date format.
QString SubHeader(const QString& party, const QString& item, const QDate& from, const QDate& to);
// The period, with the party and the item when given, quoted for the formula.
QString Selection(const QString& party, const QString& item, const QDate& from, const QDate& to);
// "134.rpt" for the challan-wise layout, "133.rpt" for the date-wise one.
QString ReportFile(Layout layout);

// The distinct party and item names of the challan lines, by name.
QStringList PartyNames(const Database& db);
QStringList ItemNames(const Database& db);

} // namespace ChallanReports
