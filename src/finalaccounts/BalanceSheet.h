#pragma once

#include "finalaccounts/TrialBalance.h"

#include <QDate>
#include <QString>
#include <optional>

// The balance sheet without its windows: the trial balance as on a date, the net result carried
// into the profit and loss account (account 6) and the two-sided table, liabilities on the left
// and assets on the right with the closing stock at their foot. The balance sheet window and the
// editing-entry ledger opened from its preview build it through Build.
namespace BalanceSheet {

inline const QString Caption = QStringLiteral("Balance Sheet.");
inline const QString Title = QStringLiteral("Balance Sheet Report");
inline const QString Table = QStringLiteral("tbl_TempTFormatBalanceSheetFinal");
inline const QString DateOrderMessage = QStringLiteral("(To Date) Cannot be Greater than (From Date)...");
constexpr int64_t ProfitAndLossAccount = 6;

// The net result of the trial balance in the table (positive a loss), rounded half away from
// zero to two decimals, written into account 6's opening balance when it differs; account 6's
// row of the trial balance then follows its fresh opening balance and its movements up to the
// date, also where the zero rows were deleted. nullopt (nothing written) when there is nothing
// to sum. Writes under "Read" access too: the account carries the last statement's result.
std::optional<Money> WriteNetResult(const Database& db, const QDate& asOn);

// The net result into account 6, then the two-sided table: N + 25 lines for the longer side's N
// accounts, or as many as a side needs; amounts 0 where nothing stands. Answers the lines.
int Filltbl_TempTFormatBalanceSheeet(const Database& db, const QDate& asOn);

// The whole build in one transaction, under the caller's claim of the trial balance: the trial
// balance as on the date, its zero rows deleted, Filltbl_TempTFormatBalanceSheeet. On a failure
// (DbError) account 6 and both tables stay as they were.
int Build(const Database& db, const QDate& asOn);

// Build under the trial balance's claim; InUse (told, nothing built) when another holds it.
TrialBalance::Outcome CallBuild(const Database& db, const QDate& asOn);

// "\RPTFILES\136.rpt" landscape, "\RPTFILES\29.rpt" portrait.
QString ReportFile(bool landscape);

} // namespace BalanceSheet
