#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>

// The texts the raw item stock report hands the report engine over qry_RawItemStock: report
// file, sub-header and selection formula, and the item names its window offers.
namespace RawItemStockReport {

// 201.rpt detailed, 202.rpt in summary.
QString ReportFile(bool detailed);
// The item (or "") and "(Item - Wise)".
QString SubHeader(const QString& item);
// Items whose stock is not 0, only the chosen one when there is one.
QString Selection(const QString& item);
// The distinct item names of the query, by name.
QStringList ItemNames(const Database& db);

} // namespace RawItemStockReport
