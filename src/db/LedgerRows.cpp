/*
 * Keeps the ledger table: posts, reads, rewrites and deletes the rows of a document, which serial
 * and type identify together, and works out account balances from them. PostDocument runs Check
 * over the whole list before its first insert. RewriteDocument builds on the other functions,
 * reading the stored rows, carrying their reconciliation marks over, deleting and posting inside
 * one transaction. Placeholder rows do not pass through Check; they carry zero on both sides, so
 * an account without postings still yields a balance.
 */
#include "db/LedgerRows.h"

namespace LedgerRows {
namespace {

Value Optional(const std::optional<QString>& text)
{
    return text ? Value(*text) : Value();
}

Value Optional(const std::optional<int>& n)
{
    return n ? Value(int64_t(*n)) : Value();
}

// Compares each row with the first for serial and type while summing both sides: a debit of 500
// passes against credits of 300 and 200. An empty list passes, since the loop does not run and
// both totals stay equal.
void Check(const std::vector<Row>& rows)
{
    Money debits;
    Money credits;
    for (const Row& r : rows) {
        if (r.SrNo != rows.front().SrNo || r.Type != rows.front().Type)
            throw UnbalancedDocument(
                QStringLiteral("Ledger rows of one document carry two serials or types (%1 %2, %3 %4).")
                    .arg(rows.front().Type)
                    .arg(rows.front().SrNo)
                    .arg(r.Type)
                    .arg(r.SrNo));
        if (!r.Damt.IsZero() && !r.Camt.IsZero())
            throw UnbalancedDocument(
                QStringLiteral("A ledger row of %1 %2 carries both a debit and a credit.")
                    .arg(r.Type)
                    .arg(r.SrNo));
        debits += r.Damt;
        credits += r.Camt;
    }
    if (debits != credits)
        throw UnbalancedDocument(
            QStringLiteral("The ledger rows of %1 %2 do not balance: debits %3, credits %4.")
                .arg(rows.front().Type)
                .arg(rows.front().SrNo)
                .arg(debits.Format(2), credits.Format(2)));
}

// Date, Discr and RefAccCode are not compared, so a row where only those were edited keeps its
// mark. A NULL cheque number equals an empty one.
bool SamePosting(const Row& a, const Row& b)
{
    return a.AccCode == b.AccCode && a.Damt == b.Damt && a.Camt == b.Camt
        && a.ChqDdNo.value_or(QString()) == b.ChqDdNo.value_or(QString());
}

} // namespace

QString Balance::Side() const
{
    if (!Found || Amount.IsZero())
        return QStringLiteral("Nill");
    return Amount.IsNegative() ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

void PostDocument(const Database& db, const std::vector<Row>& rows)
{
    // A rewrite with no rows therefore ends as a plain delete of the document.
    if (rows.empty())
        return;
    Check(rows);
    Statement st = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_TrnMan (SrNo, Type, TrnSrno, Date, InvoiceNo, AccCode, RefAccCode, Damt, Camt, "
        "Discr, "
        "BVNo, ChqDdNo, Reconciled, ReconciledDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Row& r : rows) {
        // Values are bound by position, so this order must follow the column list above. The
        // reconciliation date is stored only for a marked row with a valid date, else NULL.
        st.BindAll(r.SrNo, r.Type, Optional(r.TrnSrno), r.Date, Optional(r.InvoiceNo), r.AccCode,
            r.RefAccCode, r.Damt, r.Camt, Optional(r.Discr), Optional(r.BVNo), Optional(r.ChqDdNo),
            r.Reconciled ? 1 : 0,
            r.Reconciled && r.ReconciledDate.isValid() ? Value(r.ReconciledDate) : Value());
        st.Exec();
        // SQLite refuses new bindings on a stepped statement until it is reset.
        st.Reset();
    }
}

std::vector<Row> ReadDocument(const Database& db, int64_t srNo, const QString& type)
{
    std::vector<Row> rows;
    // SQLite sorts NULL first, so rows without a TrnSrno lead and keep their rowid order among
    // themselves.
    Statement st = db.Query(QStringLiteral("SELECT * FROM tbl_TrnMan WHERE SrNo = ? AND Type = ? "
                                           "ORDER BY TrnSrno, rowid"),
        srNo, type);
    // Keeps NULL apart from text, so a row that is read and posted again leaves its unset columns
    // NULL. It reads whichever row st stands on.
    auto text = [&st](const char* column) -> std::optional<QString> {
        const Value v = st.Column(QString::fromLatin1(column));
        return v.IsNull() ? std::nullopt : std::optional<QString>(v.ToText());
    };
    while (st.Step()) {
        Row r;
        r.SrNo = st.Column(QStringLiteral("SrNo")).ToInt();
        r.Type = st.GetText(QStringLiteral("Type"));
        const Value trn = st.Column(QStringLiteral("TrnSrno"));
        if (!trn.IsNull())
            r.TrnSrno = int(trn.ToInt());
        r.Date = st.Column(QStringLiteral("Date")).ToDate();
        r.InvoiceNo = text("InvoiceNo");
        r.AccCode = st.Column(QStringLiteral("AccCode")).ToInt();
        r.RefAccCode = st.Column(QStringLiteral("RefAccCode")).ToInt();
        r.Damt = st.Column(QStringLiteral("Damt")).ToMoney();
        r.Camt = st.Column(QStringLiteral("Camt")).ToMoney();
        r.Discr = text("Discr");
        r.BVNo = text("BVNo");
        r.ChqDdNo = text("ChqDdNo");
        r.Reconciled = st.Column(QStringLiteral("Reconciled")).ToInt() != 0;
        r.ReconciledDate = st.Column(QStringLiteral("ReconciledDate")).ToDate();
        rows.push_back(std::move(r));
    }
    return rows;
}

int DeleteDocument(const Database& db, int64_t srNo, const QString& type)
{
    return db.Execute(QStringLiteral("DELETE FROM tbl_TrnMan WHERE SrNo = ? AND Type = ?"), srNo, type);
}

void RewriteDocument(const Database& db, int64_t srNo, const QString& type, std::vector<Row> rows)
{
    // Rows of another document would replace this one's and leave the other posted twice.
    for (const Row& r : rows)
        if (r.SrNo != srNo || r.Type.compare(type, Qt::CaseInsensitive) != 0)
            throw UnbalancedDocument(QStringLiteral("A rewrite of %1 %2 carries a row of %3 %4.")
                                         .arg(type)
                                         .arg(srNo)
                                         .arg(r.Type)
                                         .arg(r.SrNo));
    // The marks are read under the same write lock as the rewrite, so none set meanwhile is lost.
    Transaction tx(db, Transaction::Kind::Immediate);
    std::vector<Row> stored = ReadDocument(db, srNo, type);
    // Each stored mark is handed out once: with two identical new rows and one marked stored row,
    // only the first new row gets the mark. The erase invalidates the iterator, so the break must
    // follow it directly.
    for (Row& r : rows) {
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            if (it->Reconciled && SamePosting(*it, r)) {
                r.Reconciled = true;
                r.ReconciledDate = it->ReconciledDate;
                stored.erase(it);
                break;
            }
        }
    }
    // The delete must come before the post, as both work on the same serial and type. PostDocument
    // checks the balance only after this delete, so a throw there has to leave the transaction
    // uncommitted.
    DeleteDocument(db, srNo, type);
    PostDocument(db, rows);
    tx.Commit();
}

int64_t NextSerial(const Database& db, const QString& type)
{
    // MAX over no rows is NULL, which coalesce turns into 0, giving serial 1. Serials are counted
    // for each type apart, and deleting the highest document frees its number for the next.
    return db.Scalar(QStringLiteral("SELECT coalesce(MAX(SrNo), 0) + 1 FROM tbl_TrnMan WHERE Type = ?"), type)
        .ToInt();
}

// Opening 1000, debits 500 and credits 700 give 800, a debit. The inner join with GROUP BY returns
// no row for an account without ledger rows, so Found stays false and even its opening balance is
// not reported; the placeholder row prevents that.
Balance CurrentBalance(const Database& db, int64_t accCode)
{
    // One grouped read: the opening balance and both sides of every row of the account.
    Statement st = db.Query(
        QStringLiteral("SELECT a.OpBal AS OpBal, SUM(t.Damt) AS DbAmt, SUM(t.Camt) AS CrAmt "
                       "FROM tbl_TrnMan AS t INNER JOIN tbl_AccountMaster AS a ON t.AccCode = a.Code "
                       "WHERE t.AccCode = ? GROUP BY t.AccCode, a.OpBal"),
        accCode);
    Balance b;
    if (st.Step()) {
        b.Found = true;
        b.Amount = st.Column(QStringLiteral("OpBal")).ToMoney() + st.Column(QStringLiteral("DbAmt")).ToMoney()
            - st.Column(QStringLiteral("CrAmt")).ToMoney();
    }
    return b;
}

void AddPlaceholder(const Database& db, int64_t accCode)
{
    db.Execute(QStringLiteral("INSERT INTO tbl_TrnMan (Type, AccCode, Damt, Camt) VALUES (?, ?, 0, 0)"),
        Types::Placeholder, accCode);
}

void RemovePlaceholder(const Database& db, int64_t accCode)
{
    // Both conditions are needed: the type alone would remove the placeholders of other accounts,
    // the account alone its real postings.
    db.Execute(
        QStringLiteral("DELETE FROM tbl_TrnMan WHERE Type = ? AND AccCode = ?"), Types::Placeholder, accCode);
}

void DatePlaceholders(const Database& db, const QDate& from)
{
    db.Execute(QStringLiteral("UPDATE tbl_TrnMan SET Date = ? WHERE Type = ?"), from, Types::Placeholder);
}

DocumentStamp::Part StampPart()
{
    return { QStringLiteral("tbl_TrnMan"), { QStringLiteral("SrNo"), QStringLiteral("Type") },
        { QStringLiteral("Reconciled"), QStringLiteral("ReconciledDate") } };
}

} // namespace LedgerRows
