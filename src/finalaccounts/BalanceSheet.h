#pragma once

#include "finalaccounts/TrialBalance.h"

#include <QDate>
#include <QString>
#include <optional>

// The balance sheet without its windows: the trial balance as on a date, the net result carried
// by the profit and loss account's (account 6) row of it and the two-sided table, liabilities on the left
// and assets on the right with the closing stock at their foot. The balance sheet window and the
// editing-entry ledger opened from its preview build it through Build.
namespace BalanceSheet {

inline const QString Caption = QStringLiteral("Balance Sheet.");
inline const QString Title = QStringLiteral("Balance Sheet Report");
inline const QString Table = QStringLiteral("tbl_TempTFormatBalanceSheetFinal");
inline const QString DateOrderMessage = QStringLiteral("(To Date) Cannot be Greater than (From Date)...");
constexpr int64_t ProfitAndLossAccount = 6;

// The net result of the trial balance in the table (positive a loss), rounded half away from
// zero to two decimals, carried by account 6's row of that table: its opening plus the result,
// with its movements up to the date, also where the zero rows were deleted. The account master
// is not written, so its opening stays as typed or carried and the sides agree whatever it is.
// nullopt (the row left as built) when there is nothing to sum.
std::optional<Money> CarryNetResult(const Database& db, const QDate& asOn);

// The net result carried by account 6's row, then the two-sided table: N + 25 lines for the longer side's N
// accounts, or as many as a side needs; amounts 0 where nothing stands. Answers the lines.
int Filltbl_TempTFormatBalanceSheeet(const Database& db, const QDate& asOn);

// The whole build in one transaction, under the caller's claim of the trial balance: the trial
// balance as on the date, its zero rows deleted, Filltbl_TempTFormatBalanceSheeet. On a failure
// (DbError) both tables stay as they were.
int Build(const Database& db, const QDate& asOn);

// Build under the trial balance's claim; InUse (told, nothing built) when another holds it.
TrialBalance::Outcome CallBuild(const Database& db, const QDate& asOn);

// "Balance-Sheet as on <date>": what the sheet is, under its title in print and in its workbook.
QString SubHeader(const QDate& asOn);

// "\RPTFILES\136.rpt" landscape, "\RPTFILES\29.rpt" portrait.
QString ReportFile(bool landscape);

} // namespace BalanceSheet
