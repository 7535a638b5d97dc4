#pragma once

#include "common/ChosenNames.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// The two fills of tbl_TempItemLedger from qry_ItemLedger: the date-wise item balance (a running
// stock per item with the stock at the end of each day) and the item stock ledger (brought
// forward, movements and the closing stock valued at the purchase rate). One stock rule: the
// opening at From is OpQuantity + purchases + sale returns - sales - purchase returns before
// From, the rule of qry_CurrentStockFinal; quantities keep their decimals throughout.
namespace ItemLedgerFill {

// "Stock Brought Forward...      " and the quantity.
QString BalCarry(double opening);

// The opening stock at `from` of every item, in one grouped query.
std::map<int64_t, double> GetCurrentOpStk(const Database& db, const QDate& from);

// The items of a run: every item (nullopt), the chosen names, or every item but them.
using Items = std::optional<ChosenNames>;

// The date-wise item balance. False when nothing is chosen (the table untouched).
bool FillDateWise(const Database& db, const QDate& from, const QDate& to, const Items& items);
// The item stock ledger. False when nothing is chosen (the table untouched).
bool FillLedger(const Database& db, const QDate& from, const QDate& to, const Items& items);

} // namespace ItemLedgerFill
