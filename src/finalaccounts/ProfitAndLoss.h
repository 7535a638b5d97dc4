#pragma once

#include "platform/Database.h"

#include <QString>
#include <optional>

// The trading and the profit and loss account without their window: the net result, the gross
// profit and its percentage of sales, and the two-sided tables the report files print. All read
// the trial balance last built into tbl_TempTrialBalanceUpto.
namespace ProfitAndLoss {

// A title shows its text as written: one "&".
inline const QString Caption = QStringLiteral("Trading / Profit & Loss Account");
inline const QString Title = QStringLiteral("Profit & Loss Account Report");
inline const QString TradingTable = QStringLiteral("tbl_TempTFormatTradingAccount");
inline const QString ProfitLossTable = QStringLiteral("tbl_TempTFormatProfitLossAccount");

// qry_SumNetProfitLoss: positive a net loss; nullopt when there is nothing to sum.
std::optional<Money> NetProfitLoss(const Database& db);

// What the window shows of a net result: "Net Loss :" above 0, else "Net Profit :"; the amount
// its absolute value rounded to two decimals as a plain number (1234.5), "" for none.
struct NetResult {
    QString Label;
    QString Amount;
    bool Loss = false;
};
NetResult GetNetProfitLoss(const std::optional<Money>& net);

// Formulas 3 and 4: the gross profit ("#0.00", sign kept) and its percentage of the "SALE"
// group's total ("12.50 % "; "0.00" with no such account or a zero total).
struct GrossProfit {
    QString GP;
    QString GPPercentage;
};
GrossProfit GPAmtAndPercentage(const Database& db);

// Formulas 5 to 8 from the net result as shown: "NetProfit=" and "NetLoss=" with the amount
// unquoted, and the texts NetProfitText and NetLossText.
struct NetFormulas {
    QString NetProfit, NetLoss, NetProfitText, NetLossText;
};
NetFormulas NetResultFormulas(const NetResult& shown);

// Two-sided tables: debit amounts on the left, credit amounts on the right, each side from line 1
// with a heading line (group name and total) at each new group. N + 25 lines for the category's
// N accounts, or as many as the longer side needs. Answers the lines.
int Filltbl_TempTFormatTradingAccount(const Database& db);
int Filltbl_TempTFormatProfitLossAccount(const Database& db);

// "\RPTFILES\135.rpt" and 87 for the trading account, 137 and 88 for the profit and loss account,
// portrait and landscape.
QString ReportFile(bool trading, bool landscape);

} // namespace ProfitAndLoss
