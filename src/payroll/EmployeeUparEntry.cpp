/*
 * Checks, stores and reads back single advance entries, each an amount either paid to an employee
 * or returned by one. Rules judges the entry by itself, while BalanceRules and DeleteRules ask the
 * database whether an employee's balance would fall below 0 after the change. These checks only
 * return messages and the write methods here do not call them, so a caller runs them first. Writes
 * go through one shared DocumentStore, with the stamp in Stored guarding a rewrite against changes
 * made since the load.
 */
#include "payroll/EmployeeUparEntry.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/DocumentStore.h"

const QString EmployeeUparEntry::DeletedMessage
    = QStringLiteral("This Record Has Been Deleted / Does Not Exists...");
const QString EmployeeUparEntry::ReturnAboveBalance
    = QStringLiteral("Returned Amount Cannot Be More Than Balance Upar...");
const QString EmployeeUparEntry::BalanceBelowZero = QStringLiteral("Balance Upar Cannot Go Below 0...");

namespace {

// An entry is a single row, so the document has one table and no lines.
const DocumentStore UparEntries {
    { { { QStringLiteral("tbl_EmployeeUparEntry"), { QStringLiteral("SrNo") } } } }
};

} // namespace

QStringList EmployeeUparEntry::Rules(const QDate& yearFrom, const QDate& yearTo) const
{
    QStringList m;
    if (EmployeeName.trimmed().isEmpty())
        m << QStringLiteral("Employee Name Not Entered...");
    // Both ends of the year are allowed, and an invalid date is refused with the same message.
    if (!UparDt.isValid() || UparDt < yearFrom || UparDt > yearTo)
        m << QStringLiteral("Upad Date Is Out Of Range...");
    // An amount that does not read is refused, never taken as 0.
    const QString paidRefused = AmountRefusal(PaidAmt), returnedRefused = AmountRefusal(RecdAmt);
    for (const QString& refused : { paidRefused, returnedRefused })
        if (!refused.isEmpty())
            m << refused;
    // The rules below need both amounts as numbers, so one unreadable text ends the checks here
    // with the messages gathered so far.
    if (!paidRefused.isEmpty() || !returnedRefused.isEmpty())
        return m;
    const Money paid = Money::FromTextOrZero(PaidAmt), returned = Money::FromTextOrZero(RecdAmt);
    // An advance is paid or returned: a sign would turn the one into the other.
    m << NegativeRefusals(
        { { QStringLiteral("Paid Amount"), paid }, { QStringLiteral("Returned Amount"), returned } });
    // Exactly one of the two amounts has to be other than 0: both at 0 fails here, both filled
    // fails in the next rule.
    if (paid.IsZero() && returned.IsZero())
        m << QStringLiteral("Amount Not Entered...");
    if (!paid.IsZero() && !returned.IsZero())
        m << QStringLiteral("Cannot Simultaneously Enter Both Paid And Received Amounts...");
    return m;
}

// Inserts only, so on a rewrite the old row of srNo has to be gone first. The employee is stored
// by code; the name is not written.
void EmployeeUparEntry::Write(const Database& db, int64_t srNo) const
{
    db.Execute(
        QStringLiteral("INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, RecdAmt, "
                       "Remarks) VALUES (?, ?, ?, ?, ?, ?)"),
        srNo, UparDt, CodeNumber(EmployeeCode), Money::FromTextOrZero(PaidAmt),
        Money::FromTextOrZero(RecdAmt), Remarks.trimmed());
}

// Holds a pointer to this entry and not a copy, so the callback must not outlive it.
DocumentStore::Writes EmployeeUparEntry::Writes() const
{
    return { [this](const Database& db, int64_t srNo) { Write(db, srNo); } };
}

int64_t EmployeeUparEntry::SaveNew(const Database& db)
{
    // The next serial is drawn in a callback run by the store. If the save throws, SrNo keeps its
    // old value and the entry still counts as unsaved.
    SrNo = UparEntries.SaveNew(
        db,
        [](const Database& d) {
            return DocumentNumbers::NextSerial(d, QStringLiteral("tbl_EmployeeUparEntry"));
        },
        Writes(), Stored);
    return SrNo;
}

void EmployeeUparEntry::Rewrite(const Database& db, int64_t srNo)
{
    // Stored has to come from the load or the last write of this same serial, or the store would
    // compare the wrong rows.
    UparEntries.Rewrite(db, srNo, Writes(), Stored);
}

void EmployeeUparEntry::Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    UparEntries.Delete(db, srNo, loaded);
}

std::optional<EmployeeUparEntry> EmployeeUparEntry::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the row shown.
    Transaction read(db);
    // The left join keeps an entry whose employee is no longer in the master: it loads with its
    // code and an empty name.
    Statement st
        = db.Query(QStringLiteral("SELECT u.UparDt, u.EmployeeCode, e.Name, u.PaidAmt, u.RecdAmt, u.Remarks "
                                  "FROM tbl_EmployeeUparEntry AS u LEFT JOIN tbl_LoomsEmployeeMaster AS e "
                                  "ON e.Code = u.EmployeeCode WHERE u.SrNo = ?"),
            srNo);
    if (!st.Step())
        return std::nullopt;
    EmployeeUparEntry u;
    u.SrNo = srNo;
    u.UparDt = st.Column(0).ToDate();
    u.EmployeeCode = st.Column(1).ToText();
    u.EmployeeName = st.Column(2).ToText();
    // "#0.00", with any further digit stored: an update as loaded writes what it held.
    u.PaidAmt = FormatAtLeast(st.Column(3).ToMoney(), 2);
    u.RecdAmt = FormatAtLeast(st.Column(4).ToMoney(), 2);
    u.Remarks = st.Column(5).ToText();
    // Taken inside the same read as the row, before the commit, so no other change can fall
    // between the two.
    u.Stored = UparEntries.Stamp(db, srNo);
    read.Commit();
    return u;
}

std::vector<int64_t> EmployeeUparEntry::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerials(db, QStringLiteral("tbl_EmployeeUparEntry"));
}

bool EmployeeUparEntry::Exists(const Database& db, int64_t srNo)
{
    return UparEntries.Exists(db, srNo);
}

QString EmployeeUparEntry::EmployeeNameOf(const Database& db, const QString& code)
{
    return db
        .Scalar(QStringLiteral("SELECT Name FROM tbl_LoomsEmployeeMaster WHERE Code = ?"), CodeNumber(code))
        .ToText();
}

// The opening advance plus all that was paid less all that was returned, with every stored entry
// counted, the one being edited too. The balance rules use Movements instead, which can leave one
// entry out.
Money EmployeeUparEntry::GetBalanceUpar(const Database& db, const QString& employeeCode)
{
    const int64_t code = CodeNumber(employeeCode);
    // Three subqueries in one row, so an employee without entries still gives a row. The name :c
    // stands three times but is one parameter, bound once.
    Statement st
        = db.Query(QStringLiteral("SELECT (SELECT OpUpar FROM tbl_LoomsEmployeeMaster WHERE Code = :c), "
                                  "(SELECT sum(PaidAmt) FROM tbl_EmployeeUparEntry WHERE EmployeeCode = :c), "
                                  "(SELECT sum(RecdAmt) FROM tbl_EmployeeUparEntry WHERE EmployeeCode = :c)"),
            code);
    if (!st.Step())
        return {};
    return st.Column(0).ToMoney() + st.Column(1).ToMoney() - st.Column(2).ToMoney();
}

// What an employee's entries add up to without the one given. With 500 paid under serial 1 and 200
// returned under serial 2, leaving out serial 2 gives 500.
Money EmployeeUparEntry::Movements(const Database& db, int64_t employeeCode, int64_t exceptSrNo)
{
    // total() gives 0 when no entry matches, where sum() would give NULL and make the difference
    // NULL as well.
    return db
        .Scalar(QStringLiteral("SELECT total(PaidAmt) - total(RecdAmt) FROM tbl_EmployeeUparEntry "
                               "WHERE EmployeeCode = ? AND SrNo <> ?"),
            employeeCode, exceptSrNo)
        .ToMoney();
}

namespace {

Money OpeningAdvance(const Database& db, int64_t employeeCode)
{
    return db.Scalar(QStringLiteral("SELECT OpUpar FROM tbl_LoomsEmployeeMaster WHERE Code = ?"), employeeCode)
        .ToMoney();
}

} // namespace

// Tests the balance as it would stand after saving: the stored version of this entry is left out
// and the amounts now typed are put in its place. For a new entry SrNo is 0, so the stored entries
// all count.
QStringList EmployeeUparEntry::BalanceRules(const Database& db) const
{
    const int64_t code = CodeNumber(EmployeeCode);
    // A blank amount counts as 0 here, so that an entry with only one side filled is still
    // checked.
    const auto paid = Money::FromText(PaidAmt.trimmed().isEmpty() ? QStringLiteral("0") : PaidAmt);
    const auto returned = Money::FromText(RecdAmt.trimmed().isEmpty() ? QStringLiteral("0") : RecdAmt);
    // Amounts that do not read are the other rules' to refuse.
    if (code == 0 || !paid || !returned)
        return {};
    QStringList m;
    // With an opening of 1000 and other entries adding 500, a return of 1500 leaves 0 and passes,
    // while 1600 leaves -100 and is refused. Lowering a paid amount can fail in the same way.
    if (OpeningAdvance(db, code) + Movements(db, code, SrNo) + *paid - *returned < Money())
        m << ReturnAboveBalance;
    // A saved entry may have been moved to another employee. The former one then loses it, and if
    // it was a payment already returned in part, that balance could drop below 0.
    if (SrNo != 0) {
        const int64_t was
            = db.Scalar(QStringLiteral("SELECT EmployeeCode FROM tbl_EmployeeUparEntry WHERE SrNo = ?"), SrNo)
                  .ToInt();
        // The stored code is 0 when the row is gone, and equal to the new code when the employee
        // did not change; the first check then covers everything.
        if (was != 0 && was != code && OpeningAdvance(db, was) + Movements(db, was, SrNo) < Money())
            m << BalanceBelowZero;
    }
    return m;
}

QStringList EmployeeUparEntry::DeleteRules(const Database& db, int64_t srNo)
{
    const int64_t code
        = db.Scalar(QStringLiteral("SELECT EmployeeCode FROM tbl_EmployeeUparEntry WHERE SrNo = ?"), srNo).ToInt();
    // The balance is worked out as if the entry were already deleted: with no opening, 500 paid
    // and 300 returned, deleting the payment would leave -300 and is refused. Deleting a return
    // only raises the balance.
    if (code == 0 || OpeningAdvance(db, code) + Movements(db, code, srNo) >= Money())
        return {};
    return { BalanceBelowZero };
}

Money EmployeeUparEntry::VoucherAmount() const
{
    // The paid amount wins unless it is 0, and then the returned one is taken. With both at 0 the
    // result is 0.
    const Money paid = Money::FromTextOrZero(PaidAmt);
    return paid.IsZero() ? Money::FromTextOrZero(RecdAmt) : paid;
}
