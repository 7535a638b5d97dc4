#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The worker efficiency reports' rules without widgets: the particular lists, the fill of
// tbl_TempWorkerEfficiancyReports, the sub-header and the selection.
namespace WorkerEfficiancyReports {

enum class Particular { Worker, Machine, Shift };

// The particular's distinct values over every entry, whatever the dates.
QStringList Names(const Database& db, Particular particular);

// The period's entries of qry_WorkerEfficiancyReports, by worker and date; each worker's first
// row carries the worker's advance balance, the others 0. Answers the rows written.
int Fill(const Database& db, const QDate& from, const QDate& to);

// Formula 1's text: " (From 01/04/2026 to 31/03/2027)   " with "Machine No: M-7" and the like
// before it when a value is chosen.
QString SubHeader(Particular particular, const QString& value, const QDate& from, const QDate& to);
// Every row of the table (empty value), or the value's rows of the period.
QString Selection(Particular particular, const QString& value, const QDate& from, const QDate& to);
// The report file: 173 in detail, 174 in summary.
QString ReportFile(bool detail);

} // namespace WorkerEfficiancyReports
