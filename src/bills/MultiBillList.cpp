/*
 * Lists the sale bills of a period once each and can tell whether such a list still holds. Bills
 * reads the rows, Bill::Listed turns one into a ListedBill, and StandAsListed checks those against
 * the database.
 */
#include "bills/MultiBillList.h"

#include <algorithm>

namespace MultiBillList {

// Both end dates count, and date() drops a time of day, so a bill stamped in the afternoon of `to`
// is listed.
std::vector<Bill> Bills(const Database& db, const QDate& from, const QDate& to)
{
    // qry_Invoice has a row per bill line; a bill's lines share its serial.
    Statement st = db.Query(QStringLiteral("SELECT SerialNo, BVNo, AccCode, InvoiceAmt FROM qry_Invoice "
                                           "WHERE date(Date) BETWEEN ? AND ? GROUP BY SerialNo "
                                           "ORDER BY BVNo COLLATE NOCASE, SerialNo"),
        from, to);
    std::vector<Bill> bills;
    while (st.Step())
        bills.push_back({ st.GetInt(QStringLiteral("SerialNo")), st.GetText(QStringLiteral("BVNo")),
            st.GetInt(QStringLiteral("AccCode")), st.GetMoney(QStringLiteral("InvoiceAmt")) });
    return bills;
}

ListedBill Bill::Listed() const
{
    return { QStringLiteral("SAL"), SerialNo, BVNo, AccCode, InvoiceAmt };
}

// An empty list gives true; the first bill that no longer stands ends the check.
bool StandAsListed(const Database& db, const std::vector<Bill>& bills)
{
    const ReadSnapshot reads(db);
    return std::all_of(bills.begin(), bills.end(), [&db](const Bill& b) { return b.Listed().Stands(db); });
}

} // namespace MultiBillList
