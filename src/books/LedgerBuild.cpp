#include "books/LedgerBuild.h"

#include "db/LedgerRows.h"

#include <QHash>

const QString LedgerBuild::Table = QStringLiteral("tbl_TempLedger");
const QString LedgerBuild::InUseColumn = QStringLiteral("TempLedgerInUse");
const QString LedgerBuild::Query = QStringLiteral("qry_FillTblTempLedger");
const QString LedgerBuild::JournalEntry = QStringLiteral("...JOURNAL ENTRY...");
const QString LedgerBuild::NoTransactions = QStringLiteral("...NO TRANSACTIONS...");
const QString LedgerBuild::BroughtForward = QStringLiteral("Balance Brought Forward...      ");

namespace {

// The accounts a build reads, as a condition on a code column and a name column; "" for every
// account. Chosen names are bound in order each time the condition is written.
class AccountCondition {
public:
    explicit AccountCondition(const LedgerBuild::Options& o)
        : o_(o)
    {
    }
    QString On(const QString& code, const QString& name, std::vector<Value>& params) const
    {
        switch (o_.Which) {
        case LedgerBuild::Accounts::All:
            return {};
        case LedgerBuild::Accounts::Chosen:
            return o_.Names.Sql(name, params);
        case LedgerBuild::Accounts::One:
        case LedgerBuild::Accounts::Cash:
            break;
        }
        return code + QStringLiteral(" = :Code");
    }

private:
    const LedgerBuild::Options& o_;
};

QString Where(const QString& condition, const QString& more = {})
{
    if (condition.isEmpty())
        return more.isEmpty() ? QString() : QStringLiteral(" WHERE ") + more;
    return QStringLiteral(" WHERE ") + condition
        + (more.isEmpty() ? QString() : QStringLiteral(" AND ") + more);
}

// The opening balance at :From of every account the condition takes, in one grouped read: the
// account's own opening balance and its ledger rows before the date, placeholder rows aside.
QString OpeningBalances(const AccountCondition& accounts, std::vector<Value>& params)
{
    QString sql
        = QStringLiteral("opening AS MATERIALIZED (SELECT AccCode, sum(Amount) AS OpBal, "
                         ":BroughtForward || FormatMoney(sum(Amount)) AS BalCarry FROM ("
                         "SELECT Code AS AccCode, coalesce(OpBal, 0) AS Amount FROM tbl_AccountMaster");
    sql += Where(accounts.On(QStringLiteral("Code"), QStringLiteral("Name"), params));
    sql += QStringLiteral(
        " UNION ALL SELECT AccCode, coalesce(Damt, 0) - coalesce(Camt, 0) FROM qry_FillTblTempLedger");
    sql += Where(accounts.On(QStringLiteral("AccCode"), QStringLiteral("Name"), params),
        QStringLiteral("Date < :From AND Type <> 'ZZZ'"));
    return sql + QStringLiteral(") GROUP BY AccCode)");
}

// Binds the named values by name and the plain "?" ones in order.
void BindParameters(Statement& st, const QHash<QString, Value>& named, const std::vector<Value>& positional)
{
    size_t next = 0;
    for (int i = 1; i <= st.ParameterCount(); ++i) {
        const QString name = st.ParameterName(i);
        if (name.isEmpty())
            st.Bind(i, positional.at(next++));
        else
            st.Bind(i, named.value(name));
    }
}

// The order of the lines: accounts by name, two of one name by code; within an account by date,
// the larger debit first, then by type and serial, then as written. The balance's window runs in
// the same order, so the lines take one sort.
const QString AccountKey = QStringLiteral("p.Name, p.AccCode");
const QString LineOrder = QStringLiteral("p.Date, p.Damt DESC, p.Type, p.SrNo, p.TrnRowId");

} // namespace

int LedgerBuild::Run(const Database& db, const Options& o)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempLedger"));
    if (o.Which == Accounts::Chosen && o.Names.IsEmpty())
        return 0;

    const AccountCondition accounts(o);
    std::vector<Value> positional;
    QString sql = QStringLiteral("WITH ") + OpeningBalances(accounts, positional);
    sql += QStringLiteral(
        " INSERT INTO tbl_TempLedger (Date, Day, MainCode, MainName, RefCode, RefName, Damt, Camt, "
        "Balance, DrCr, OpBal, BalCarry, InvoiceNo, Discr, BVNo, ChqDdNo, Type, SrNo) "
        "SELECT p.Date, "
        "CASE WHEN :Days THEN ', ' || CASE strftime('%w', p.Date) WHEN '0' THEN 'Sunday' "
        "WHEN '1' THEN 'Monday' WHEN '2' THEN 'Tuesday' WHEN '3' THEN 'Wednesday' WHEN '4' THEN "
        "'Thursday' WHEN '5' THEN 'Friday' ELSE 'Saturday' END ELSE '' END, "
        "p.AccCode, p.Name, p.RefAccCode, "
        "CASE WHEN p.RefAccCode IS NULL OR p.RefAccCode = -1 THEN :JournalEntry ELSE coalesce(r.Name, '') "
        "END, "
        "p.Damt, p.Camt, "
        "coalesce(o.OpBal, 0) + sum(coalesce(p.Damt, 0) - coalesce(p.Camt, 0)) OVER w, "
        // The same window again: computed in the same pass.
        "CASE WHEN :DrCr THEN CASE sign(coalesce(o.OpBal, 0) + sum(coalesce(p.Damt, 0) - "
        "coalesce(p.Camt, 0)) OVER w) WHEN 1 THEN 'Dr' WHEN -1 THEN 'Cr' ELSE '' END END, "
        "coalesce(o.OpBal, 0), coalesce(o.BalCarry, :BroughtForward || '0.00'), "
        "CASE WHEN :Lead = 0 THEN p.InvoiceNo WHEN :Details AND trim(coalesce(p.InvoiceNo, '')) <> '' "
        "THEN 'Invoice No. : ' || p.InvoiceNo END, "
        "CASE WHEN :Details THEN p.Discr ELSE '' END, "
        "CASE WHEN :Details THEN p.BVNo ELSE '' END, "
        "CASE WHEN :Details THEN p.ChqDdNo ELSE '' END, "
        "p.Type, p.SrNo ");
    // The period's rows of the accounts read, every placeholder row on the From date: a report
    // reads the placeholders where they would stand instead of moving them in the shared ledger.
    sql += QStringLiteral("FROM (SELECT SrNo, Type, CASE WHEN Type = 'ZZZ' THEN :From ELSE Date END AS Date, "
                          "InvoiceNo, AccCode, RefAccCode, Damt, Camt, Discr, BVNo, ChqDdNo, Name, TrnRowId "
                          "FROM qry_FillTblTempLedger");
    QString period = QStringLiteral("(Type = 'ZZZ' OR Date >= :From AND Date <= :To)");
    if (!o.Types.isEmpty()) {
        period += QStringLiteral(" AND Type IN (")
            + QStringList(o.Types.size(), QStringLiteral("?")).join(u',') + u')';
    }
    sql += Where(accounts.On(QStringLiteral("AccCode"), QStringLiteral("Name"), positional), period);
    for (const QString& t : o.Types)
        positional.emplace_back(t);
    sql += QStringLiteral(
        ") AS p LEFT JOIN opening AS o ON o.AccCode = p.AccCode "
        "LEFT JOIN tbl_AccountMaster AS r ON r.Code = p.RefAccCode WINDOW w AS (PARTITION BY ");
    sql += AccountKey + QStringLiteral(" ORDER BY ") + LineOrder
        + QStringLiteral(" ROWS UNBOUNDED PRECEDING) ORDER BY ") + AccountKey + QStringLiteral(", ")
        + LineOrder;

    const bool editing = o.Kind == Variant::Editing;
    const QHash<QString, Value> named {
        { QStringLiteral(":From"), o.From },
        { QStringLiteral(":To"), o.To },
        { QStringLiteral(":Code"), o.Which == Accounts::Cash ? CashAccount : o.Code },
        { QStringLiteral(":Days"), o.PrintDays && !editing },
        { QStringLiteral(":Details"), o.BookDetails || editing },
        { QStringLiteral(":DrCr"), editing },
        { QStringLiteral(":Lead"), !editing },
        { QStringLiteral(":JournalEntry"), JournalEntry },
        { QStringLiteral(":BroughtForward"), BroughtForward },
    };
    Statement fill = db.Prepare(sql);
    BindParameters(fill, named, positional);
    fill.Exec();
    // The lines went in in their order into the emptied table: 1, 2, 3 ... as written.
    db.Execute(QStringLiteral(
        "UPDATE tbl_TempLedger SET TempTableRowNo = rowid - (SELECT min(rowid) FROM tbl_TempLedger) + 1"));

    // Only placeholder lines go or change; a voucher line always stays. An account without
    // movements or opening balance disappears, and one with an opening balance but no movements
    // keeps one undated line. An account with movements loses its placeholder line; in the bank
    // book only when they lie on both sides, the line otherwise staying on the From date.
    const QString moved = QStringLiteral("SELECT MainCode FROM tbl_TempLedger WHERE MainCode IS NOT NULL "
                                         "GROUP BY MainCode HAVING coalesce(sum(Damt), 0) <> 0 %1 "
                                         "coalesce(sum(Camt), 0) <> 0");
    const QString onEitherSide = moved.arg(QStringLiteral("OR"));
    const QString goes = o.Kind == Variant::Bank
        ? QStringLiteral("coalesce(OpBal, 0) = 0 AND MainCode NOT IN (%1) OR MainCode IN (%2)")
              .arg(onEitherSide, moved.arg(QStringLiteral("AND")))
        : QStringLiteral("coalesce(OpBal, 0) = 0 OR MainCode IN (%1)").arg(onEitherSide);
    db.Execute(QStringLiteral("UPDATE tbl_TempLedger SET ToDelete = 'YES' WHERE Type = ? AND (%1)").arg(goes),
        LedgerRows::Types::Placeholder);
    db.Execute(QStringLiteral("UPDATE tbl_TempLedger SET RefName = ?, Date = NULL WHERE Type = ? AND "
                              "ToDelete IS NULL AND MainCode NOT IN (%1)")
                   .arg(onEitherSide),
        NoTransactions, LedgerRows::Types::Placeholder);
    db.Execute(QStringLiteral("DELETE FROM tbl_TempLedger WHERE ToDelete = 'YES'"));
    return int(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt());
}

int LedgerBuild::Filltbl_TempTFormatLedger(const Database& db)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempTFormatLedger"));
    // Each side numbered from 1 in ledger order, then set beside the row numbers by position.
    const QStringList columns { QStringLiteral("SrNo"), QStringLiteral("Type"), QStringLiteral("Date"),
        QStringLiteral("Day"), QStringLiteral("MainCode"), QStringLiteral("MainName"),
        QStringLiteral("RefCode"), QStringLiteral("RefName"), QStringLiteral("Amount"),
        QStringLiteral("Balance"), QStringLiteral("DateWiseBalance"), QStringLiteral("OpBal"),
        QStringLiteral("BalCarry"), QStringLiteral("Discr"), QStringLiteral("InvoiceNo"),
        QStringLiteral("BVNo"), QStringLiteral("ChqDdNo") };
    auto list = [&columns](const QString& prefix) {
        QStringList out;
        for (const QString& c : columns)
            out << prefix + c;
        return out.join(QStringLiteral(", "));
    };
    auto side = [](const QString& amount) {
        return QStringLiteral("SELECT row_number() OVER (ORDER BY TempTableRowNo) AS k, %1 AS Amount, * "
                              "FROM tbl_TempLedger WHERE %1 <> 0")
            .arg(amount);
    };
    // Column names compare without case: DamtSrNo is the table's DamtSrno.
    db.Execute(
        QStringLiteral("WITH n AS (SELECT row_number() OVER (ORDER BY TempTableRowNo) AS RowNo "
                       "FROM tbl_TempLedger), d AS (%1), c AS (%2) "
                       "INSERT INTO tbl_TempTFormatLedger (RowNo, %3, %4) SELECT n.RowNo, %5, %6 "
                       "FROM n LEFT JOIN d ON d.k = n.RowNo LEFT JOIN c ON c.k = n.RowNo ORDER BY n.RowNo")
            .arg(side(QStringLiteral("Damt")), side(QStringLiteral("Camt")), list(QStringLiteral("Damt")),
                list(QStringLiteral("Camt")), list(QStringLiteral("d.")), list(QStringLiteral("c."))));
    return int(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempTFormatLedger")).ToInt());
}

Money LedgerBuild::OpeningBalance(const Database& db, int64_t code, const QDate& date)
{
    Options one;
    one.Which = Accounts::One;
    std::vector<Value> none;
    Statement st = db.Prepare(QStringLiteral("WITH ") + OpeningBalances(AccountCondition(one), none)
        + QStringLiteral(" SELECT OpBal FROM opening"));
    BindParameters(st,
        { { QStringLiteral(":Code"), code }, { QStringLiteral(":From"), date },
            { QStringLiteral(":BroughtForward"), BroughtForward } },
        {});
    return st.Step() ? st.GetMoney(QStringLiteral("OpBal")) : Money();
}
