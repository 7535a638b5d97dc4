/*
 * Reads one account's ledger rows for the reconciliation window, works out the balances around
 * them, stores reconciliation dates and fills the statement table. The listing and the statement
 * are put together from the same SQL pieces, so they agree on which rows belong to the account,
 * how the counter party is named and what counts as reconciled. A line returned by List carries
 * the values StoreDate later compares, so it has to be passed back as it was read. Totals supplies
 * the figures that Reconciled and FillStatement build on.
 */
#include "vouchers/Reconciliation.h"

const QString Reconciliation::Title = QStringLiteral("Reconcillation");
const QString Reconciliation::DepositedText = QStringLiteral("Less : Cheques Deposited but not Cleared");
const QString Reconciliation::IssuedText = QStringLiteral("Add : Cheques Issued but not Presented");
const QString Reconciliation::BankPartyText = QStringLiteral("Balance as per Bank / Party");
const QString Reconciliation::BooksText = QStringLiteral("Balance as per Books");

namespace {

// The account's rows with their counter account's name. A LEFT JOIN keeps the rows posted
// against -1 (journal lines) without writing a stand-in account into the shared table.
const QString RowsOfAccount
    = QStringLiteral("FROM tbl_TrnMan AS t INNER JOIN tbl_AccountMaster AS a ON t.AccCode = a.Code "
                     "LEFT JOIN tbl_AccountMaster AS r ON t.RefAccCode = r.Code "
                     "WHERE t.AccCode = :acc AND (r.Code IS NOT NULL OR t.RefAccCode = -1) ");

// Needs the aliases t and r of RowsOfAccount. The test for -1 comes first, because such a row may
// have no joined account and its name would be null.
const QString PartyName = QStringLiteral("CASE WHEN t.RefAccCode = -1 THEN 'JOURNAL ENTRY' ELSE r.Name END");

// A null flag counts as not reconciled. Without coalesce the negated test would itself be null for
// such a row, and it would drop out of the not-reconciled listing and of the statement.
const QString IsReconciled = QStringLiteral("coalesce(t.Reconciled, 0) <> 0");

} // namespace

Reconciliation::Reconciliation(Database db)
    : db_(std::move(db))
{
}

std::vector<ReconciliationLine> Reconciliation::List(
    const ReconciliationPeriod& period, ReconciliationView view) const
{
    QString sql = QStringLiteral("SELECT t.rowid AS RowId, t.Type, t.SrNo, t.Date, t.ChqDdNo, t.AccCode, "
                                 "a.Name AS Name, t.RefAccCode AS Code, ")
        + PartyName
        + QStringLiteral(" AS Party, t.Damt, t.Camt, t.Reconciled, t.ReconciledDate, t.Discr, t.BVNo ")
        + RowsOfAccount + QStringLiteral("AND t.Date >= :from AND t.Date <= :to ");
    // The view All adds no condition, so its listing is the other two taken together.
    if (view == ReconciliationView::Reconciled)
        sql += QStringLiteral("AND ") + IsReconciled + u' ';
    else if (view == ReconciliationView::NotReconciled)
        sql += QStringLiteral("AND NOT (") + IsReconciled + QStringLiteral(") ");
    // The rowid settles the order of rows with the same date, which would otherwise be left open.
    sql += QStringLiteral("ORDER BY t.Date, t.rowid");
    Statement st = db_.Prepare(sql);
    st.Bind(QStringLiteral(":acc"), period.AccCode);
    st.Bind(QStringLiteral(":from"), period.From);
    st.Bind(QStringLiteral(":to"), period.To);
    std::vector<ReconciliationLine> lines;
    while (st.Step()) {
        ReconciliationLine l;
        l.RowId = st.GetInt(QStringLiteral("RowId"));
        l.Type = st.GetText(QStringLiteral("Type"));
        l.SrNo = st.GetInt(QStringLiteral("SrNo"));
        l.Date = st.GetDate(QStringLiteral("Date"));
        l.ChqDdNo = st.GetText(QStringLiteral("ChqDdNo"));
        l.AccCode = st.GetInt(QStringLiteral("AccCode"));
        l.Name = st.GetText(QStringLiteral("Name"));
        l.Code = st.GetInt(QStringLiteral("Code"));
        l.Party = st.GetText(QStringLiteral("Party"));
        l.Debit = st.GetMoney(QStringLiteral("Damt"));
        l.Credit = st.GetMoney(QStringLiteral("Camt"));
        l.Reconciled = st.GetInt(QStringLiteral("Reconciled")) != 0;
        l.ReconciledDate = st.GetDate(QStringLiteral("ReconciledDate"));
        l.Description = st.GetText(QStringLiteral("Discr"));
        l.BillVouNo = st.GetText(QStringLiteral("BVNo"));
        lines.push_back(std::move(l));
    }
    return lines;
}

ReconciliationTotals Reconciliation::Totals(const ReconciliationPeriod& period) const
{
    ReconciliationTotals t;
    // Sums without GROUP BY answer one row even when nothing matches, with nulls in it.
    Statement st = db_.Query(QStringLiteral("SELECT sum(Damt) AS Debit, sum(Camt) AS Credit FROM tbl_TrnMan "
                                            "WHERE AccCode = ? AND Date >= ? AND Date <= ?"),
        period.AccCode, period.From, period.To);
    if (st.Step()) {
        t.Debit = st.GetMoney(QStringLiteral("Debit"));
        t.Credit = st.GetMoney(QStringLiteral("Credit"));
    }
    const Money opening
        = db_.Scalar(QStringLiteral("SELECT OpBal FROM tbl_AccountMaster WHERE Code = ?"), period.AccCode)
              .ToMoney();
    // Strictly before From: a row dated From is already in the period's sums and would count
    // twice.
    const Money before = db_.Scalar(QStringLiteral("SELECT sum(Damt) - sum(Camt) FROM tbl_TrnMan "
                                                   "WHERE AccCode = ? AND Date < ?"),
                                period.AccCode, period.From)
                             .ToMoney();
    t.BroughtForward = opening + before;
    // Opening 1,000, earlier rows net 200, period debits 500 and credits 300: 1,200 is brought
    // forward and the balance is 1,400.
    t.Balance = t.BroughtForward + t.Debit - t.Credit;
    return t;
}

// Picks rows by the presence of a reconciliation date, not by the Reconciled flag. The period
// limits the voucher date alone, so a row reconciled after To still counts here.
ReconciledTotals Reconciliation::Reconciled(const ReconciliationPeriod& period, Money balance) const
{
    ReconciledTotals r;
    Statement st
        = db_.Query(QStringLiteral("SELECT sum(Damt) AS DebitAmt, sum(Camt) AS CreditAmt FROM tbl_TrnMan "
                                   "WHERE ReconciledDate IS NOT NULL AND AccCode = ? "
                                   "AND Date >= ? AND Date <= ?"),
            period.AccCode, period.From, period.To);
    if (st.Step()) {
        r.Debit = st.GetMoney(QStringLiteral("DebitAmt"));
        r.Credit = st.GetMoney(QStringLiteral("CreditAmt"));
    }
    const ReconciliationTotals inPeriod = Totals(period);
    r.DebitBalance = r.Debit - inPeriod.Debit;
    r.CreditBalance = r.Credit - inPeriod.Credit;
    // With a balance of 1,400, debits of 500 of which 400 are reconciled, and credits of 300 of
    // which 250 are: the debit balance is -100, the credit balance -50, and the result 1,400 + 50
    // - 100 = 1,350.
    r.ShouldBe = balance - r.CreditBalance + r.DebitBalance;
    return r;
}

Reconciliation::Shade Reconciliation::ShadeOf(const QDate& reconciledDate, const QDate& from, const QDate& to)
{
    if (!reconciledDate.isValid())
        return Shade::White;
    return reconciledDate > from && reconciledDate < to ? Shade::InsidePeriod : Shade::OutsidePeriod;
}

std::pair<Money, Money> Reconciliation::OutOfRange(
    const std::vector<ReconciliationLine>& lines, const QDate& from, const QDate& to)
{
    std::pair<Money, Money> sums;
    for (const ReconciliationLine& l : lines) {
        // Lines without a date come out White and so enter neither sum, just as those inside the
        // period.
        if (ShadeOf(l.ReconciledDate, from, to) == Shade::OutsidePeriod) {
            sums.first += l.Debit;
            sums.second += l.Credit;
        }
    }
    return sums;
}

// The validity of the date alone decides the Reconciled flag. Columns that may hold null are
// compared with IS, since = does not match a null even against a null.
Reconciliation::Store Reconciliation::StoreDate(
    const CompanyContext& company, const ReconciliationLine& line, const QDate& date) const
{
    if (company.IsReadOnly())
        return Store::ReadOnly;
    Transaction tx(db_, Transaction::Kind::Immediate);
    // The row the line was read from, still holding what was read: a voucher rewritten since has
    // new rows, and its dates must be given again from a fresh listing.
    const int changed
        = db_.Execute(QStringLiteral("UPDATE tbl_TrnMan SET Reconciled = ?, ReconciledDate = ? "
                                     "WHERE rowid = ? AND Type IS ? AND SrNo IS ? AND Date IS ? "
                                     "AND coalesce(ChqDdNo, '') = ? AND AccCode = ? AND RefAccCode IS ? "
                                     "AND Damt = ? AND Camt = ?"),
            date.isValid(), date, line.RowId, line.Type, line.SrNo, line.Date, line.ChqDdNo, line.AccCode,
            line.Code, line.Debit, line.Credit);
    tx.Commit();
    // No changed row means that the ledger row is gone or no longer holds the listed values.
    return changed > 0 ? Store::Stored : Store::NotFound;
}

int Reconciliation::FillStatement(const ReconciliationPeriod& period) const
{
    // As long as From is not after To it does not affect this figure: rows it moves out of the
    // period go into the amount brought forward.
    const Money books = Totals(period).Balance;
    Transaction tx(db_);
    // Emptying and filling share one transaction, so the old rows do not vanish without the new
    // ones taking their place.
    db_.Execute(QStringLiteral("DELETE FROM tbl_TempReconcillation"));
    // A cheque dated 30 March and reconciled on 3 April belongs in a statement up to 31 March,
    // because its reconciliation date is later than To, but not in one up to 30 April. A row with
    // a debit gets the deposited and bank texts, another row the issued and books texts; both
    // carry the same books balance.
    Statement st = db_.Prepare(
        QStringLiteral("INSERT INTO tbl_TempReconcillation (Date, ChqDdNo, MainCode, MainName, RefCode, "
                       "RefName, Damt, Camt, Discr, BVNo, DbCr, BankPartyBalance, BookBalanceText, "
                       "BooksBalanceAmt) "
                       "SELECT t.Date, t.ChqDdNo, t.AccCode, a.Name, t.RefAccCode, ")
        + PartyName
        + QStringLiteral(", t.Damt, t.Camt, t.Discr, t.BVNo, "
                         "CASE WHEN t.Damt <> 0 THEN :deposited ELSE :issued END, "
                         "CASE WHEN t.Damt <> 0 THEN :bank END, "
                         "CASE WHEN t.Damt <> 0 THEN NULL ELSE :books END, :balance ")
        + RowsOfAccount + QStringLiteral("AND (t.ReconciledDate > :to OR NOT (") + IsReconciled
        + QStringLiteral(")) AND t.Date <= :to ORDER BY t.Date, t.rowid"));
    st.Bind(QStringLiteral(":acc"), period.AccCode);
    // The name :to stands twice in the statement, and this one bind serves both places.
    st.Bind(QStringLiteral(":to"), period.To);
    st.Bind(QStringLiteral(":deposited"), DepositedText);
    st.Bind(QStringLiteral(":issued"), IssuedText);
    st.Bind(QStringLiteral(":bank"), BankPartyText);
    st.Bind(QStringLiteral(":books"), BooksText);
    st.Bind(QStringLiteral(":balance"), books);
    const int rows = st.Exec();
    tx.Commit();
    return rows;
}
