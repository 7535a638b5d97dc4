#include "common/ListedBill.h"

namespace {

// The saved query of a type's book; "" for a type of no book.
QString BookOf(const QString& type)
{
    const QString t = type.trimmed();
    const auto is = [&t](const char* a, const char* b) {
        return t.compare(QLatin1String(a), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    if (is("SAL", "OpSales"))
        return QStringLiteral("qry_OpPlusSalesBillWise");
    if (is("PUR", "OpPurchase"))
        return QStringLiteral("qry_OpPlusPurchaseBillWise");
    if (is("GPR", "OpGenPur"))
        return QStringLiteral("qry_OpPlusGenPurchaseBillWise");
    return {};
}

} // namespace

bool ListedBill::Stands(const Database& db) const
{
    const QString book = BookOf(Type);
    if (book.isEmpty())
        return false;
    // The query's name is the program's own; the values are bound.
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE AccCode = ? AND Type = ? AND SrNo = ? "
                                 "AND trim(InvoiceNo) = ? COLLATE NOCASE")
                      .arg(book);
    if (Amount)
        sql += QStringLiteral(" AND InvoiceAmt = ?");
    Statement st = db.Prepare(sql + QStringLiteral(" LIMIT 1"));
    st.BindAll(AccCode, Type.trimmed(), SrNo, BillNo.trimmed());
    if (Amount)
        st.Bind(5, *Amount);
    return st.Step();
}
