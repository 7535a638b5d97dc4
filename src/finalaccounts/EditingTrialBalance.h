#pragma once

#include "platform/Database.h"
#include "platform/Recordset.h"

#include <vector>

// What the editing-entry trial balance lists: every account of the trial-balance report table
// as its last run wrote it, with the account's opening, debit, credit and closing figures.
namespace EditingTrialBalance {

// AccCode, AccName, OpBal, DbAmt, CrAmt, CuBal in the table's stored order.
Recordset Rows(const Database& db);
// Widths in twips from the grid's fixed column on.
const std::vector<int>& ColumnWidths();

} // namespace EditingTrialBalance
