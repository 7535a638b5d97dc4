#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The texts the consumption bill's print and the consumption reports hand the report engine,
// all over qry_ItemConsumptionReports: report files, selection formulas, the sub-header and the
// names the reports window offers.
namespace ItemConsumptionReports {

const QString Query = QStringLiteral("qry_ItemConsumptionReports");
const QString BillFile = QStringLiteral("\\RPTFILES\\139.rpt");

// The reports, item-wise (140) or party-wise (141).
enum class Particular { Item, Party };

// The print of one bill: "{qry_ItemConsumptionReports.SrNo}=" and its serial.
QString BillSelection(int64_t srNo);

QString ReportFile(Particular particular);
// The period, and the chosen name when there is one, quoted for the formula.
QString Selection(Particular particular, const QString& name, const QDate& from, const QDate& to);
// The name (or "") and " (From <from> to <to>)", dates in the short date format.
QString SubHeader(const QString& name, const QDate& from, const QDate& to);
// The distinct item or party names of the consumption lines, by name.
QStringList Names(const Database& db, Particular particular);

} // namespace ItemConsumptionReports
