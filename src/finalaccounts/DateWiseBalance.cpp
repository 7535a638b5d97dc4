#include "finalaccounts/DateWiseBalance.h"

#include "books/LedgerBuild.h"
#include "common/ChosenNames.h"

namespace DateWiseBalance {

int Filltbl_TempLedger(const Database& db, const ChosenNames* names, const QDate& from, const QDate& to)
{
    LedgerBuild::Options o;
    o.Which = names ? LedgerBuild::Accounts::Chosen : LedgerBuild::Accounts::All;
    if (names)
        o.Names = *names;
    o.From = from;
    o.To = to;
    o.Kind = LedgerBuild::Variant::DateWise;
    const int lines = LedgerBuild::Run(db, o);
    if (lines > 0)
        FillFieldDateWiseBalance(db);
    return lines;
}

void FillFieldDateWiseBalance(const Database& db)
{
    // A line is the day's last when the next line written is of another account or date, or
    // there is none. The lines are written in TempTableRowNo order, so their rowids keep it
    // without a sort.
    db.Execute(
        QStringLiteral("UPDATE tbl_TempLedger SET DateWiseBalance = Balance WHERE rowid IN (SELECT id FROM ("
                       "SELECT rowid AS id, MainCode AS c, Date AS d, lead(TempTableRowNo) OVER w AS nr, "
                       "lead(MainCode) OVER w AS nc, lead(Date) OVER w AS nd FROM tbl_TempLedger "
                       "WINDOW w AS (ORDER BY rowid)) WHERE nr IS NULL OR nc IS NOT c OR nd IS NOT d)"));
}

} // namespace DateWiseBalance
