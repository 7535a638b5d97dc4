#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The lot history, profit and loss and stock reports: one lot (or every lot) received within a
// period of inward challan dates, each report straight from its saved query through a
// selection formula.
namespace LotHistoryReport {

enum class Type { History, ProfitLoss, Stock };

// qry_LotHistoryReports, qry_LotProfitLossReport, qry_LotStockReport.
QString Query(Type type);
// "\RPTFiles\183.rpt", "\RPTFiles\184.rpt", "\RPTFiles\207.rpt".
QString ReportFile(Type type);

// The lots of the history query, whatever report is chosen.
QStringList Lots(const Database& db);

// The rows of the lot (exactly that lot; every lot when empty) whose inward challan date lies
// in the period.
QString Selection(Type type, const QString& lot, const QDate& from, const QDate& to);

} // namespace LotHistoryReport
