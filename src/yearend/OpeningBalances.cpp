/*
 * Reads and writes one account's opening balance at a time, splitting the signed OpBal into an
 * amount and a side for display and joining them again on the way back.
 */
#include "yearend/OpeningBalances.h"

#include "masters/AccountMaster.h"
#include "platform/Recordset.h"

namespace OpeningBalances {

std::vector<Value> Codes(const Database& db)
{
    std::vector<Value> codes;
    Statement st
        = db.Query(QStringLiteral("SELECT Code FROM tbl_AccountMaster WHERE Code > 0 ORDER BY rowid"));
    while (st.Step())
        codes.push_back(st.Column(0));
    return codes;
}

std::optional<Account> Read(const Database& db, const Value& code)
{
    Statement st = db.Query(
        QStringLiteral("SELECT Code, Name, GrpCode, OpBal FROM tbl_AccountMaster WHERE Code = ?"), code);
    if (!st.Step())
        return std::nullopt;
    Account a;
    a.Code = st.Column(QStringLiteral("Code"));
    a.Name = st.GetText(QStringLiteral("Name"));
    a.GrpCode = st.GetText(QStringLiteral("GrpCode"));
    const Money balance = st.GetMoney(QStringLiteral("OpBal"));
    // A stored -250 becomes 250 with Credit set; zero counts as debit.
    a.Amount = balance.Abs();
    a.Credit = balance.IsNegative();
    a.GroupName = AccountMaster::GroupName(db, a.GrpCode);
    return a;
}

void Write(const Database& db, const Value& code, Money amount, bool credit)
{
    const Money signedAmount = AccountMaster::SignedOpeningBalance(amount, credit);
    // No row updated means the account has gone since it was read, so the caller gets an error
    // instead of a silent loss.
    if (db.Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = ? WHERE Code = ?"),
            Value(signedAmount), code)
        == 0)
        throw RecordChangedError();
}

} // namespace OpeningBalances
