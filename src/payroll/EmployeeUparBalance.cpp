/*
 * Works out each employee's advance balance with a saved query and leaves the result in a shared
 * temporary table. A flag is claimed before the table is touched, so two runs cannot mix their
 * rows, and the outcome tells the caller whether the table was filled, was busy or stayed empty.
 * The fill shows no messages; TellOutcome and RunForReport add them for callers with a user.
 */
#include "payroll/EmployeeUparBalance.h"

#include "common/TempTableClaim.h"
#include "db/SavedQueries.h"
#include "platform/Dialogs.h"

namespace EmployeeUparBalance {
namespace {

const QString Flag = QStringLiteral("TempEmployeeUparBalanceAsOn");

} // namespace

// With an opening of 1000, 500.50 paid and 200 returned, "AsOnDate" gives 1300.50, rounded to
// 1300; any other mode leaves out the opening and gives 300.50, rounded to 300. Rounding comes
// last, on the sum.
Money BalanceAsOn(Money opUpar, Money paid, Money returned, const QString& mode)
{
    const Money movement = paid - returned;
    return (mode == AsOnDate ? opUpar + movement : movement).Rounded(0);
}

bool IsTempEmployeeUparBalanceAsOnFree(const Database& db)
{
    return TempTableClaim::IsFree(db, Flag);
}

Outcome EmployeeUparBalanceAsOn(const Database& db, const QDate& from, const QDate& asOn, const QString& mode)
{
    // The claim comes before the delete, so a refused run leaves the other run's rows alone. It is
    // a local object, which gives up the flag when the function ends, also by an exception.
    TempTableClaim claim(db, Flag);
    if (!claim.Claim())
        return Outcome::InUse;
    Statement source = SavedQuery(db, QStringLiteral("qry_EmployeeUparBalanceAsOn"));
    // In "AsOnDate" mode the caller's `from` is ignored in favour of the fixed first date.
    source.Bind(QStringLiteral(":From"), mode == AsOnDate ? FirstDate : from);
    source.Bind(QStringLiteral(":AsOn"), asOn);
    db.Execute(QStringLiteral("DELETE FROM tbl_TempEmployeeUparBalanceAsOn"));
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO tbl_TempEmployeeUparBalanceAsOn (Code, Name, "
                                                 "OpUpar, TotPaidAmt, TotRecdAmt, BalanceAsOn) "
                                                 "VALUES (?, ?, ?, ?, ?, ?)"));
    bool any = false;
    while (source.Step()) {
        const Money opUpar = source.Column(2).ToMoney();
        const Money paid = source.Column(3).ToMoney();
        const Money returned = source.Column(4).ToMoney();
        // The opening goes in as the query gave it, while paid and returned pass through Money
        // first. The opening is stored in every mode, even when the balance does not count it.
        insert.BindAll(source.Column(0), source.Column(1), source.Column(2), paid, returned,
            BalanceAsOn(opUpar, paid, returned, mode));
        insert.Exec();
        insert.Reset();
        any = true;
    }
    return any ? Outcome::Filled : Outcome::NoRows;
}

bool TellOutcome(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Filled:
        return true;
    case Outcome::InUse:
        TempTableClaim::TellInUse();
        return false;
    case Outcome::NoRows:
        MsgBox(QStringLiteral("No Records Found..."), MsgButtons::Ok);
        return false;
    }
    return false;
}

// Unlike TellOutcome, this answers true for NoRows: the user sees the message and the report still
// runs, on an empty table.
bool RunForReport(const Database& db, const QDate& from, const QDate& asOn, const QString& mode)
{
    const Outcome outcome = EmployeeUparBalanceAsOn(db, from, asOn, mode);
    TellOutcome(outcome);
    return outcome != Outcome::InUse;
}

} // namespace EmployeeUparBalance
