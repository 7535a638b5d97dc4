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

// The ledger rows of the accounts read, every placeholder row on the From date: reports read
// the placeholders where they would stand instead of moving them in the shared ledger.
QString SourceRows(const QString& accounts)
{
    return QStringLiteral(
               "src AS (SELECT SrNo, Type, CASE WHEN Type = 'ZZZ' THEN :From ELSE Date END AS Date, "
               "InvoiceNo, AccCode, RefAccCode, Damt, Camt, Discr, BVNo, ChqDdNo, Name, TrnRowId "
               "FROM qry_FillTblTempLedger")
        + (accounts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + accounts) + u')';
}

// The opening balance of every account of `accounts` (a query of AccCode) at the From date, in
// one grouped read of the rows before it.
QString OpeningBalances(const QString& accounts)
{
    return QStringLiteral("opening AS (SELECT c.AccCode AS AccCode, "
                          "coalesce(a.OpBal, 0) + coalesce(b.Db, 0) - coalesce(b.Cr, 0) AS OpBal FROM (")
        + accounts
        + QStringLiteral(
            ") AS c LEFT JOIN tbl_AccountMaster AS a ON a.Code = c.AccCode "
            "LEFT JOIN (SELECT AccCode, sum(Damt) AS Db, sum(Camt) AS Cr FROM src "
            "WHERE Date < :From AND Type <> 'ZZZ' GROUP BY AccCode) AS b ON b.AccCode = c.AccCode)");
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

// Accounts within a date: the larger debit first, then by type and serial, then as written.
const QString AccountOrder = QStringLiteral("p.Date, p.Damt DESC, p.Type, p.SrNo, p.TrnRowId");

} // namespace

int LedgerBuild::Run(const Database& db, const Options& o)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempLedger"));

    std::vector<Value> positional;
    QString accounts;
    switch (o.Which) {
    case Accounts::All:
        break;
    case Accounts::Chosen:
        accounts = o.Names.Sql(QStringLiteral("Name"), positional);
        if (accounts.isEmpty())
            return 0;
        break;
    case Accounts::One:
    case Accounts::Cash:
        accounts = QStringLiteral("AccCode = :Code");
        break;
    }
    QString types;
    if (!o.Types.isEmpty()) {
        QStringList marks;
        for (const QString& t : o.Types) {
            marks << QStringLiteral("?");
            positional.emplace_back(t);
        }
        types = QStringLiteral(" AND Type IN (") + marks.join(u',') + u')';
    }

    // Two accounts of one name keep apart: the balance runs per code, and the code follows the
    // name in the order of the lines.
    const QString sql = QStringLiteral("WITH ") + SourceRows(accounts)
        + QStringLiteral(", period AS (SELECT * FROM src WHERE Date >= :From AND Date <= :To") + types
        + QStringLiteral("), ") + OpeningBalances(QStringLiteral("SELECT DISTINCT AccCode FROM period"))
        + QStringLiteral(
            " INSERT INTO tbl_TempLedger (Date, Day, MainCode, MainName, RefCode, RefName, Damt, Camt, "
            "Balance, OpBal, BalCarry, InvoiceNo, Discr, BVNo, ChqDdNo, Type, SrNo, TempTableRowNo) "
            "SELECT p.Date, "
            "CASE WHEN :Days THEN ', ' || CASE strftime('%w', p.Date) WHEN '0' THEN 'Sunday' "
            "WHEN '1' THEN 'Monday' WHEN '2' THEN 'Tuesday' WHEN '3' THEN 'Wednesday' WHEN '4' THEN "
            "'Thursday' WHEN '5' THEN 'Friday' ELSE 'Saturday' END ELSE '' END, "
            "p.AccCode, p.Name, p.RefAccCode, "
            "CASE WHEN p.RefAccCode IS NULL OR p.RefAccCode = -1 THEN :JournalEntry "
            "ELSE coalesce(r.Name, '') END, "
            "p.Damt, p.Camt, "
            "o.OpBal + sum(coalesce(p.Damt, 0) - coalesce(p.Camt, 0)) OVER (PARTITION BY p.AccCode ORDER BY ")
        + AccountOrder
        + QStringLiteral(" ROWS UNBOUNDED PRECEDING), "
                         "o.OpBal, :BroughtForward || FormatMoney(o.OpBal), "
                         "CASE WHEN :Details AND trim(coalesce(p.InvoiceNo, '')) <> '' "
                         "THEN 'Invoice No. : ' || p.InvoiceNo END, "
                         "CASE WHEN :Details THEN p.Discr ELSE '' END, "
                         "CASE WHEN :Details THEN p.BVNo ELSE '' END, "
                         "CASE WHEN :Details THEN p.ChqDdNo ELSE '' END, "
                         "p.Type, p.SrNo, "
                         "row_number() OVER (ORDER BY p.Name, p.AccCode, ")
        + AccountOrder
        + QStringLiteral(") AS RowNo "
                         "FROM period AS p INNER JOIN opening AS o ON o.AccCode = p.AccCode "
                         "LEFT JOIN tbl_AccountMaster AS r ON r.Code = p.RefAccCode "
                         "ORDER BY RowNo");
    const QHash<QString, Value> named {
        { QStringLiteral(":From"), o.From },
        { QStringLiteral(":To"), o.To },
        { QStringLiteral(":Code"), o.Which == Accounts::Cash ? CashAccount : o.Code },
        { QStringLiteral(":Days"), o.PrintDays },
        { QStringLiteral(":Details"), o.BookDetails },
        { QStringLiteral(":JournalEntry"), JournalEntry },
        { QStringLiteral(":BroughtForward"), BroughtForward },
    };
    Statement fill = db.Prepare(sql);
    BindParameters(fill, named, positional);
    fill.Exec();

    // Only placeholder lines go or change; a voucher line always stays. An account with
    // movements loses its placeholder line, an account without movements or opening balance
    // disappears, and one with an opening balance keeps one undated line.
    db.Execute(QStringLiteral(
                   "UPDATE tbl_TempLedger SET ToDelete = 'YES' WHERE Type = ? AND "
                   "(coalesce(OpBal, 0) = 0 OR MainCode IN (SELECT MainCode FROM tbl_TempLedger "
                   "GROUP BY MainCode HAVING coalesce(sum(Damt), 0) <> 0 OR coalesce(sum(Camt), 0) <> 0))"),
        LedgerRows::Types::Placeholder);
    db.Execute(QStringLiteral(
                   "UPDATE tbl_TempLedger SET RefName = ?, Date = NULL WHERE Type = ? AND ToDelete IS NULL"),
        NoTransactions, LedgerRows::Types::Placeholder);
    db.Execute(QStringLiteral("DELETE FROM tbl_TempLedger WHERE ToDelete = 'YES'"));
    return int(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt());
}

Money LedgerBuild::OpeningBalance(const Database& db, int64_t code, const QDate& date)
{
    Statement st = db.Prepare(QStringLiteral("WITH ") + SourceRows(QStringLiteral("AccCode = :Code"))
        + QStringLiteral(", ") + OpeningBalances(QStringLiteral("SELECT :Code AS AccCode"))
        + QStringLiteral(" SELECT OpBal FROM opening"));
    BindParameters(st, { { QStringLiteral(":Code"), code }, { QStringLiteral(":From"), date } }, {});
    return st.Step() ? st.GetMoney(QStringLiteral("OpBal")) : Money();
}
