/*
 * Copies outstanding bills into opening bill documents in two steps: Read gathers the rows ordered
 * by party, and Write cuts that list into documents wherever the party code changes. The rows
 * travel between them as plain values, so the source and the target can be different connections.
 */
#include "yearend/OpeningBillsFromOutstanding.h"

namespace OpeningBillsFromOutstanding {

namespace {

// Keeps NULL apart from a stored 0 in the row; the two become the same amount only in Write.
std::optional<Money> MoneyOrEmpty(const Value& v)
{
    if (v.IsNull())
        return std::nullopt;
    return v.ToMoney();
}

} // namespace

std::vector<Row> Read(const Database& db)
{
    std::vector<Row> rows;
    Statement st = db.Query(QStringLiteral(
        "SELECT AccCode, AgentCode, InvoiceNo, InvoiceDate, DueDate, InvoiceAmt, RecPayDate, RecPayAmt "
        "FROM tbl_TempOutStandingSalPur ORDER BY AccCode, TempTableRowNo"));
    while (st.Step()) {
        Row r;
        r.AccCode = st.Column(0).ToInt();
        r.AgentCode = st.Column(1);
        r.InvoiceNo = st.Column(2).ToText();
        r.InvoiceDate = st.Column(3);
        r.DueDate = st.Column(4);
        r.InvoiceAmt = MoneyOrEmpty(st.Column(5));
        r.RecPayDate = st.Column(6);
        r.RecPayAmt = MoneyOrEmpty(st.Column(7));
        rows.push_back(std::move(r));
    }
    return rows;
}

int Write(const Database& target, const QString& book, const std::vector<Row>& rows)
{
    Transaction tx(target);
    // Read once inside the transaction, then counted up in memory; an empty book gives 0, so its
    // first document is 1.
    int64_t serial
        = target
              .Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) FROM tbl_OpSalPurBillWisePendingMan "
                                     "WHERE Type = ?"),
                  book)
              .ToInt();
    Statement header
        = target.Prepare(QStringLiteral("INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode, "
                                        "Remarks, TotalPartyAmt, TotalRecPayAmt) "
                                        "VALUES (?, ?, ?, '', ?, ?)"));
    Statement line = target.Prepare(QStringLiteral(
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, AgentCode, BillNo, BillDate, "
        "DueDate, "
        "BillAmt, RecPayDate, RecPayAmt, MarkOutStandingCleared) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"));
    int documents = 0;
    for (size_t i = 0; i < rows.size();) {
        const int64_t party = rows[i].AccCode;
        ++serial;
        ++documents;
        Money billed, paid;
        int64_t rowNo = 0;
        for (; i < rows.size() && rows[i].AccCode == party; ++i) {
            const Row& r = rows[i];
            billed += r.InvoiceAmt.value_or(Money());
            paid += r.RecPayAmt.value_or(Money());
            line.BindAll(serial, ++rowNo, book, r.AgentCode, QStringLiteral("Op ") + r.InvoiceNo,
                r.InvoiceDate, r.DueDate, r.InvoiceAmt.value_or(Money()), r.RecPayDate,
                r.RecPayAmt.value_or(Money()));
            line.Exec();
            line.Reset();
        }
        // Written after its lines because the totals are complete only now.
        header.BindAll(serial, book, party, billed, paid);
        header.Exec();
        header.Reset();
    }
    tx.Commit();
    return documents;
}

} // namespace OpeningBillsFromOutstanding
