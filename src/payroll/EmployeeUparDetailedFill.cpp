/*
 * Builds the advance ledger of a period in a temporary table, one employee after another, with a
 * running balance. Rows are read in order of employee and date and held back by one, because only
 * the next row shows whether an employee's last row has been reached. Balances brought forward
 * come from the balance routine's table, so that routine has to run first with the day before the
 * period; FillWithBalances keeps this order.
 */
#include "payroll/EmployeeUparDetailedFill.h"

#include "payroll/EmployeeUparBalance.h"
#include "platform/Money.h"

#include <optional>

namespace EmployeeUparDetailedFill {
namespace {

// One row of the source query, copied out so that it outlives the step to the next row. The Value
// fields pass NULL through to the table unchanged.
struct Row {
    int64_t Code = 0;
    Value Name, SrNo, Remarks, BroughtForward;
    QDate UparDt;
    Money Paid, Returned;
};

} // namespace

int Fill(const Database& db, const QDate& from, const QDate& to, const QString& name)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempEmployeeUparDetailed"));
    // Rows without a date are kept on purpose: they let an employee with no entries still get a
    // brought-forward line. Entries before From are read too and sorted out later.
    QString sql
        = QStringLiteral("SELECT Code, Name, SrNo, UparDt, PaidAmt, RecdAmt, Remarks, BalanceBroughtForward "
                         "FROM qry_EmployeeUparDetailed WHERE (UparDt IS NULL OR UparDt <= :To)");
    if (!name.isEmpty())
        sql += QStringLiteral(" AND Name = :Name");
    // The dateless row of each employee comes first, before its entries.
    sql += QStringLiteral(" ORDER BY Name, Code, UparDt, SrNo");
    Statement source = db.Prepare(sql);
    source.Bind(QStringLiteral(":To"), to);
    if (!name.isEmpty())
        source.Bind(QStringLiteral(":Name"), name);
    Statement forward
        = db.Prepare(QStringLiteral("INSERT INTO tbl_TempEmployeeUparDetailed (TempTableRowNo, Code, "
                                    "Name, BalanceAmt, BalanceBroughtForward) VALUES (?, ?, ?, ?, ?)"));
    Statement ledger = db.Prepare(
        QStringLiteral("INSERT INTO tbl_TempEmployeeUparDetailed (TempTableRowNo, Code, Name, SrNo, UparDt, "
                       "PaidAmt, RecdAmt, "
                       "Remarks, BalanceBroughtForward, BalanceAmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    auto read = [&source] {
        Row r;
        r.Code = source.Column(0).ToInt();
        r.Name = source.Column(1);
        r.SrNo = source.Column(2);
        r.UparDt = source.Column(3).ToDate();
        r.Paid = source.Column(4).ToMoney();
        r.Returned = source.Column(5).ToMoney();
        r.Remarks = source.Column(6);
        r.BroughtForward = source.Column(7);
        return r;
    };
    // `written` counts lines stored and `rowNo` counts rows read, so the stored row numbers rise
    // but can have gaps: after two earlier entries, the first line of the period gets number 3.
    int written = 0;
    int64_t rowNo = 0;
    Money running;
    std::optional<int64_t> previous;
    // Handles one row once it is known whether it is the employee's last. As rows come by date and
    // none lies after To, entries of the period stand at the end, so a last row outside it means
    // the employee has none in it.
    auto settle = [&](const Row& r, bool last) {
        ++rowNo;
        const bool inPeriod = r.UparDt.isValid() && r.UparDt >= from && r.UparDt <= to;
        if (!inPeriod) {
            // An entry before From counts only through the balance brought forward; the
            // employee's last row without one in the period carries that balance.
            if (last) {
                forward.BindAll(rowNo, r.Code, r.Name, r.BroughtForward.ToMoney(), r.BroughtForward);
                forward.Exec();
                forward.Reset();
                ++written;
            }
            return;
        }
        // `previous` is set only after a ledger line, so skipped earlier rows do not use up the
        // employee's first line.
        const bool first = previous != r.Code;
        // The first line starts from the balance brought forward, the later ones from the line
        // before: 500 forward and 200 paid gives 700, then 50 returned gives 650.
        const Money start = first ? r.BroughtForward.ToMoney() : running;
        running = start + r.Paid - r.Returned;
        // The balance brought forward is stored on the employee's first line only and is NULL on
        // the others, so a sum over the column counts it once.
        ledger.BindAll(rowNo, r.Code, r.Name, r.SrNo, r.UparDt, r.Paid, r.Returned, r.Remarks,
            first ? r.BroughtForward : Value(), running);
        ledger.Exec();
        ledger.Reset();
        previous = r.Code;
        ++written;
    };
    std::optional<Row> pending;
    while (source.Step()) {
        Row r = read();
        // A change of code marks the held row as its employee's last. This relies on the sort by
        // name and then code, which keeps employees of the same name apart.
        if (pending)
            settle(*pending, pending->Code != r.Code);
        pending = std::move(r);
    }
    // No row follows the final one, so it is settled as a last row here; without this the last
    // employee would lose a line.
    if (pending)
        settle(*pending, true);
    return written;
}

bool FillWithBalances(const Database& db, const QDate& from, const QDate& to, const QString& name)
{
    using namespace EmployeeUparBalance;
    // For a period from 1 April the balances are taken as on 31 March, so entries of 1 April are
    // counted in the ledger and not twice.
    if (!TellOutcome(EmployeeUparBalanceAsOn(db, FirstDate, from.addDays(-1), AsOnDate)))
        return false;
    // The count of lines is not looked at: a name that matches nobody leaves the ledger empty and
    // the answer is still true.
    Fill(db, from, to, name);
    return true;
}

} // namespace EmployeeUparDetailedFill
