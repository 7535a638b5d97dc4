#pragma once

#include "platform/Database.h"
#include "stores/MachineMovement.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The texts the machine issue and return reports hand the report engine, over qry_ItemIssueMachine
// or qry_ItemReturnMachine: report files, sub-header, selection formula and the item names the
// reports window offers.
namespace MachineReports {

enum class Sorting { DateWise, ItemWise };
enum class Type { Detailed, Summary };

// qry_ItemIssueMachine or qry_ItemReturnMachine.
QString Query(MachineMovement::Kind kind);
// 193 to 196 for issues, 197 to 200 for returns: date-wise detailed, date-wise summary,
// item-wise detailed, item-wise summary.
QString ReportFile(MachineMovement::Kind kind, Sorting sorting, Type type);
// The item (or "") and " (From <from> to <to>", dates in the short date format, then ")   " or,
// item-wise, ")  (Item - Wise)".
QString SubHeader(const QString& item, const QDate& from, const QDate& to, Sorting sorting);
// The period, and before it the chosen item quoted for the formula.
QString Selection(MachineMovement::Kind kind, const QString& item, const QDate& from, const QDate& to);
// The distinct item names of the movements, by name.
QStringList ItemNames(const Database& db, MachineMovement::Kind kind);

} // namespace MachineReports
