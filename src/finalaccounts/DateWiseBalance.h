#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>

class ChosenNames;

// Each account's balance at the close of every day it moved in a period, without its window:
// the ledger table in its date-wise variant, then each day's closing balance on the day's last
// line, and the texts of report 32.
namespace DateWiseBalance {

inline const QString Caption = QStringLiteral("Date Wise Balance Report");
inline const QString ReportFile = QStringLiteral("\\RPTFILES\\32.rpt");

// The ledger table of every account (`names` null) or of the chosen names, then
// FillFieldDateWiseBalance, under the caller's claim and transaction. Answers the lines.
int Filltbl_TempLedger(const Database& db, const ChosenNames* names, const QDate& from, const QDate& to);

// DateWiseBalance = Balance on the last line of each account and date, in the order the lines
// were written; the other lines keep it empty.
void FillFieldDateWiseBalance(const Database& db);

} // namespace DateWiseBalance
