#include "bills/MultiBillList.h"

namespace MultiBillList {

std::vector<Bill> Bills(const Database& db, const QDate& from, const QDate& to)
{
    // qry_Invoice has a row per bill line; a bill's lines share its serial.
    Statement st = db.Query(QStringLiteral("SELECT SerialNo, BVNo FROM qry_Invoice "
                                           "WHERE date(Date) BETWEEN ? AND ? GROUP BY SerialNo "
                                           "ORDER BY BVNo COLLATE NOCASE, SerialNo"),
        from, to);
    std::vector<Bill> bills;
    while (st.Step())
        bills.push_back({ st.GetInt(QStringLiteral("SerialNo")), st.GetText(QStringLiteral("BVNo")) });
    return bills;
}

} // namespace MultiBillList
