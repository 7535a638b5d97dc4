/*
 * Reads the stored trial balance in rowid order for a grid, whose leading width of 0 leaves the
 * fixed column before the six fields unseen.
 */
#include "finalaccounts/EditingTrialBalance.h"

namespace EditingTrialBalance {

Recordset Rows(const Database& db)
{
    return Recordset::Open(db,
        QStringLiteral("SELECT AccCode, AccName, OpBal, DbAmt, CrAmt, CuBal FROM tbl_TempTrialBalanceUpto "
                       "ORDER BY rowid"));
}

const std::vector<int>& ColumnWidths()
{
    static const std::vector<int> widths { 0, 800, 4200, 1500, 1500, 1500, 1500 };
    return widths;
}

} // namespace EditingTrialBalance
