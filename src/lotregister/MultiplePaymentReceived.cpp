/*
 * Looks up accounts by name, checks a date range and sets the paid flag on the invoices within it.
 * A missing party code widens Mark to every party, so a caller must tell a name that was not found
 * from a choice of all parties before passing PartyCode's result on.
 */
#include "lotregister/MultiplePaymentReceived.h"

namespace MultiplePaymentReceived {

QStringList PartyNames(const Database& db)
{
    QStringList names;
    Statement st = db.Query(QStringLiteral("SELECT Name FROM tbl_AccountMaster ORDER BY Name"));
    while (st.Step())
        names << st.GetText(QStringLiteral("Name"));
    return names;
}

std::optional<int64_t> PartyCode(const Database& db, const QString& name)
{
    // When several accounts share the name, the lowest code is taken, so the answer stays the same
    // from call to call.
    const Value code = db.Scalar(
        QStringLiteral("SELECT Code FROM tbl_AccountMaster WHERE Name = ? ORDER BY Code LIMIT 1"), name);
    if (code.IsNull())
        return std::nullopt;
    return code.ToInt();
}

QStringList Check(const QDate& from, const QDate& to)
{
    QStringList messages;
    // Equal dates pass and mean a single day.
    if (to < from)
        messages << QStringLiteral("(To Date) cannot be Lesser than (From Date)...");
    return messages;
}

int Mark(const Database& db, std::optional<int64_t> party, const QDate& from, const QDate& to)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    const int n = party
        ? db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan SET PmtRecd = 'YES' "
                                    "WHERE PartyCode = ? AND InvoiceDate >= ? AND InvoiceDate <= ?"),
            *party, from, to)
        : db.Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan SET PmtRecd = 'YES' "
                                    "WHERE InvoiceDate >= ? AND InvoiceDate <= ?"),
            from, to);
    tx.Commit();
    return n;
}

} // namespace MultiplePaymentReceived
