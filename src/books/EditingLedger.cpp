#include "books/EditingLedger.h"

#include "books/LedgerBuild.h"

const QString& EditingLedger::LinesSql()
{
    // One account's lines of the period in their ledger order; the undated "...NO TRANSACTIONS..."
    // line falls outside the period. The grid shows the dates of the rows it shows. The ledger
    // table is written in ledger order, numbering its lines as written, so its lines are read as
    // they stand without a sort. Dates are compared as the ISO texts they are, without trying each
    // line's date as a number first.
    static const QString sql = QStringLiteral(
        "SELECT Type, SrNo, Date AS TrnDate, RefName AS Name, MainName AS AccountName, Damt AS Debit, "
        "Camt AS Credit, Balance, DrCr, Discr AS Description, BVNo AS \"Vou No\", InvoiceNo AS \"Bill No\", "
        "ChqDdNo AS \"Chq DD No\" FROM tbl_TempLedger WHERE MainCode = ? AND +Date >= ? AND +Date <= ? "
        "ORDER BY rowid");
    return sql;
}

EditingLedger::Result EditingLedger::Build(const Database& db, const LedgerGridAccount& account)
{
    Transaction tx(db);
    // The build walks exactly the rows the totals sum, so it hands them over instead of a second read.
    LedgerBuild::Figures built;
    Result r;
    // The lines straight from the ledger: a long ledger is neither written to the table nor read
    // back from it. The table is written when the lines are printed.
    if (std::optional<Recordset> lines
        = LedgerBuild::EditingLines(db, account.Code, account.From, account.To, &built)) {
        r.Lines = std::move(*lines);
    } else {
        FillTable(db, account, &built);
        r.Lines = Recordset::Open(
            db, LinesSql(), { Value(account.Code), Value(account.From), Value(account.To) });
    }
    r.Sums = { built.Opening, built.Debit, built.Credit, built.Closing };
    tx.Commit();
    return r;
}

void EditingLedger::FillTable(
    const Database& db, const LedgerGridAccount& account, LedgerBuild::Figures* figures)
{
    LedgerBuild::Options o;
    o.Which = LedgerBuild::Accounts::One;
    o.Code = account.Code;
    o.From = account.From;
    o.To = account.To;
    o.Kind = LedgerBuild::Variant::Editing;
    LedgerBuild::Run(db, o, figures);
}

EditingLedger::Figures EditingLedger::Totals(const Database& db, const LedgerGridAccount& account)
{
    Figures f;
    f.BroughtForward = LedgerBuild::OpeningBalance(db, account.Code, account.From);
    Statement st = db.Query(QStringLiteral("SELECT sum(Damt) AS DebitAmt, sum(Camt) AS CreditAmt FROM "
                                           "tbl_TrnMan WHERE AccCode = ? AND Date >= ? AND Date <= ?"),
        account.Code, account.From, account.To);
    if (st.Step()) {
        f.Debit = st.GetMoney(QStringLiteral("DebitAmt"));
        f.Credit = st.GetMoney(QStringLiteral("CreditAmt"));
    }
    f.Balance = f.BroughtForward + f.Debit - f.Credit;
    return f;
}

const QStringList& EditingLedger::ColumnTitles()
{
    static const QStringList titles { QString(), QStringLiteral("Type"), QStringLiteral("SrNo"),
        QStringLiteral("TrnDate"), QStringLiteral("Name"), QStringLiteral("AccountName"),
        QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Balance"), QStringLiteral("DrCr"),
        QStringLiteral("Description"), QStringLiteral("Vou No"), QStringLiteral("Bill No"),
        QStringLiteral("Chq DD No") };
    return titles;
}

const std::vector<int>& EditingLedger::ColumnWidths()
{
    // Fixed, Type, SrNo, TrnDate, Name, AccountName, Debit, Credit, Balance, DrCr, Description,
    // Vou No, Bill No, Chq DD No.
    static const std::vector<int> widths { 0, 500, 500, 1000, 3500, 0, 1000, 1000, 1000, 500, 1500, 1500, -1,
        -1 };
    return widths;
}

QStringList EditingLedger::MoneyColumns()
{
    return { QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Balance") };
}

Recordset EditingLedger::LinesOf(const Database& db, int64_t code, const QString& type, int64_t srNo)
{
    return LedgerBuild::EditingLinesOf(db, code, type, srNo);
}

const QStringList& EditingLedger::RunningColumns()
{
    // Moved by every line above; the line's own document says nothing of them.
    static const QStringList running { QStringLiteral("Balance"), QStringLiteral("DrCr") };
    return running;
}

QString EditingLedger::Side(const QString& boxText)
{
    const Money m = Money::FromTextOrZero(boxText);
    if (m > Money())
        return QStringLiteral("Debit");
    if (m < Money())
        return QStringLiteral("Credit");
    return {};
}

QString EditingLedger::Caption(const QString& kind, const LedgerGridAccount& account)
{
    const QString name = account.Name.trimmed();
    if (kind == LedgerGridSources::BalanceToLedger)
        return QStringLiteral("Editing Entry Search Name = ") + name + u')';
    return QStringLiteral("Editing Entry Search   (Party Code = ") + QString::number(account.Code)
        + QStringLiteral(",    Name = ") + name + u')';
}
