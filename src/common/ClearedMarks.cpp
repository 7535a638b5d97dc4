#include "common/ClearedMarks.h"

#include "platform/Database.h"
#include "platform/Money.h"

#include <algorithm>
#include <optional>

namespace ClearedMarks {

namespace {

const QString Yes = QStringLiteral("Yes");

bool SameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Where a bill's mark is kept: the table and the condition that finds its row (or an opening
// bill's lines), bound with the bill's values; none for a type the settlements do not mark.
struct Place {
    QString Table;
    QString Where;
    std::vector<Value> Values;
};

std::optional<Place> PlaceOf(const Bill& bill)
{
    const QString type = bill.Type.trimmed();
    if (bill.IsOpening())
        return Place { QStringLiteral("tbl_OpSalPurBillWisePendingTrn"),
            QStringLiteral("SrNo = ? AND Type = ? AND BillNo = ?"),
            { Value(bill.SrNo), Value(type), Value(bill.BillNo.trimmed()) } };
    // A bill by its serial: it stays the same bill when "Change A/c Name" gives it to another
    // party, and the serial's index finds it at once.
    if (SameText(type, QStringLiteral("SAL")))
        return Place { QStringLiteral("tbl_SalMan"), QStringLiteral("Type = ? AND SrNo = ?"),
            { Value(type), Value(bill.SrNo) } };
    if (SameText(type, QStringLiteral("PUR")) || SameText(type, QStringLiteral("GPR")))
        return Place { QStringLiteral("tbl_PurMan"), QStringLiteral("Type = ? AND SrNo = ?"),
            { Value(type), Value(bill.SrNo) } };
    return std::nullopt;
}

// Runs `set` (an assignment list with its own values first) on the bill's row or lines; with
// `onlyBy`, only where the mark was set by that.
void Update(const Database& db, const Place& place, const QString& set, std::vector<Value> values,
    const QString& onlyBy = {})
{
    Statement st
        = db.Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3%4")
                         .arg(place.Table, set, place.Where,
                             onlyBy.isEmpty() ? QString() : QStringLiteral(" AND MarkClearedBy = ?")));
    values.insert(values.end(), place.Values.begin(), place.Values.end());
    if (!onlyBy.isEmpty())
        values.emplace_back(onlyBy);
    int i = 0;
    for (const Value& v : values)
        st.Bind(++i, v);
    st.Exec();
}

// The bill's balance over every receipt or payment: its amount less what was entered with it
// (an opening bill) and what the vouchers recorded against it. None when the bill is gone.
std::optional<Money> BalanceOf(const Database& db, const Bill& bill)
{
    const QString type = bill.Type.trimmed();
    Value amount;
    Value recorded;
    if (bill.IsOpening()) {
        amount = db.Scalar(QStringLiteral("SELECT sum(coalesce(BillAmt, 0)) - sum(coalesce(RecPayAmt, 0)) "
                                          "FROM tbl_OpSalPurBillWisePendingTrn "
                                          "WHERE SrNo = ? AND Type = ? AND BillNo = ?"),
            bill.SrNo, type, bill.BillNo.trimmed());
        recorded
            = db.Scalar(QStringLiteral("SELECT coalesce(sum(RecPayAmount), 0) FROM tbl_OutStandingRecPay "
                                       "WHERE SalPurSrNo = ? AND SalPurType = ? AND BillNo = ?"),
                bill.SrNo, type, bill.BillNo.trimmed());
    } else {
        const auto place = PlaceOf(bill);
        amount
            = db.Scalar(QStringLiteral("SELECT coalesce(InvoiceAmt, 0) FROM %1 WHERE Type = ? AND SrNo = ?")
                            .arg(place->Table),
                type, bill.SrNo);
        recorded
            = db.Scalar(QStringLiteral("SELECT coalesce(sum(RecPayAmount), 0) FROM tbl_OutStandingRecPay "
                                       "WHERE SalPurSrNo = ? AND SalPurType = ?"),
                bill.SrNo, type);
    }
    if (amount.IsNull())
        return std::nullopt;
    return amount.ToMoney() - recorded.ToMoney();
}

} // namespace

bool Bill::IsOpening() const
{
    return Type.trimmed().startsWith(QStringLiteral("Op"), Qt::CaseInsensitive);
}

bool Bill::Is(const Bill& other) const
{
    return SameText(Type, other.Type) && SrNo == other.SrNo
        && (!IsOpening() || SameText(BillNo, other.BillNo));
}

void SetByHand(const Database& db, const Bill& bill, bool cleared)
{
    const auto place = PlaceOf(bill);
    if (!place)
        return;
    Update(db, *place, QStringLiteral("MarkOutStandingCleared = ?, MarkClearedBy = ?"),
        { Value(cleared ? Yes : QString()), Value(ByHand) });
}

void FollowVoucher(const Database& db, const std::vector<Settled>& before, const std::vector<Settled>& after)
{
    std::vector<Bill> bills;
    for (const auto* list : { &before, &after })
        for (const Settled& s : *list)
            if (std::none_of(bills.begin(), bills.end(), [&](const Bill& b) { return b.Is(s.Of); }))
                bills.push_back(s.Of);
    const auto clears = [](const std::vector<Settled>& list, const Bill& bill) {
        return std::any_of(
            list.begin(), list.end(), [&](const Settled& s) { return s.Cleared && s.Of.Is(bill); });
    };
    for (const Bill& bill : bills) {
        const auto place = PlaceOf(bill);
        if (!place)
            continue;
        // The voucher's word on clearing the bill changed: the settlements decide its mark now,
        // over one set by hand.
        if (clears(before, bill) != clears(after, bill))
            Update(db, *place, QStringLiteral("MarkClearedBy = ?"), { Value(BySettlement) });
        FollowBalance(db, bill);
    }
}

void FollowBalance(const Database& db, const Bill& bill)
{
    const auto place = PlaceOf(bill);
    if (!place)
        return;
    const auto balance = BalanceOf(db, bill);
    if (!balance)
        return;
    // Cleared while a voucher that cleared the bill left at least its balance unpaid.
    const bool opening = bill.IsOpening();
    Statement clearing = db.Prepare(QStringLiteral("SELECT 1 FROM qry_BillClearings WHERE SalPurSrNo = ? AND "
                                                   "SalPurType = ? AND LeftUnpaid >= ?%1 LIMIT 1")
                                        .arg(opening ? QStringLiteral(" AND BillNo = ?") : QString()));
    clearing.BindAll(bill.SrNo, bill.Type.trimmed(), *balance);
    if (opening)
        clearing.Bind(4, Value(bill.BillNo.trimmed()));
    const bool cleared = clearing.Step();
    clearing = Statement();
    Update(db, *place, QStringLiteral("MarkOutStandingCleared = ?"), { Value(cleared ? Yes : QString()) },
        BySettlement);
}

} // namespace ClearedMarks
