/*
 * Works out the net result and the gross profit, and lays the trading and the profit and loss
 * accounts out as two-sided tables for printing. The fill functions differ only in the table and
 * the category they pass to FillTwoSided, which pairs the debit and credit lines by position.
 * NetProfitLoss, GetNetProfitLoss and NetResultFormulas form a chain, from the stored sum to the
 * text shown and on to the report formulas. A positive net sum is a loss throughout.
 */
#include "finalaccounts/ProfitAndLoss.h"

#include "finalaccounts/StatementSide.h"

namespace ProfitAndLoss {

namespace {

// Stores null instead of an empty text, so unused cells of a line stay empty.
Value ProfitAndLossText(const QString& text)
{
    return text.isEmpty() ? Value() : Value(text);
}

// A missing amount becomes null, which keeps it apart from an amount of zero.
Value Amount(const std::optional<Money>& amount)
{
    return amount ? Value(*amount) : Value();
}

// The table name goes into the SQL as it is, so it must be one of the constants of the header. An
// account with both a debit and a credit amount appears on both sides.
int FillTwoSided(const Database& db, const QString& table, int category)
{
    using StatementSide::Line;
    // Ends in "AND " because each side adds its own condition. The order puts the group before the
    // account, which keeps a group's accounts together under one heading.
    static const QString rows = QStringLiteral("SELECT Name, GrpName, AccName, Debit, Credit FROM "
                                               "qry_ProfitAndLossReport WHERE Category = ?1 AND ");
    static const QString order = QStringLiteral(" ORDER BY GroupSequence, GrpName, AccName");
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + table);
    const int accounts
        = int(db.Scalar(QStringLiteral("SELECT count(*) FROM qry_ProfitAndLossReport WHERE Category = ?1"),
                    category)
                  .ToInt());
    const std::vector<Line> debit
        = StatementSide::Lay(db.Query(rows + QStringLiteral("Debit <> 0") + order, category),
            QStringLiteral("Debit"), QStringLiteral("Name"));
    const std::vector<Line> credit
        = StatementSide::Lay(db.Query(rows + QStringLiteral("Credit <> 0") + order, category),
            QStringLiteral("Credit"), QStringLiteral("Name"));
    // Ten accounts give 35 lines, unless one side with its headings needs more, say 40; then there
    // are 40.
    const int lines = StatementSide::LinesNeeded(accounts + 25, { &debit, &credit });
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO ") + table
        + QStringLiteral(" (RowNo, DebitName, DebitGrpName, DebitGroupTotal, DebitAccName, DebitAmount, "
                         "CreditName, CreditGrpName, CreditGroupTotal, CreditAccName, CreditAmount) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Stands in for the side that has run out, so every line is written with both halves.
    static const Line none;
    for (int i = 0; i < lines; ++i) {
        const Line& d = size_t(i) < debit.size() ? debit[size_t(i)] : none;
        const Line& c = size_t(i) < credit.size() ? credit[size_t(i)] : none;
        insert.BindAll(i + 1, ProfitAndLossText(d.Name), ProfitAndLossText(d.GroupName), Amount(d.GroupTotal),
            ProfitAndLossText(d.AccName), Amount(d.Amount), ProfitAndLossText(c.Name),
            ProfitAndLossText(c.GroupName), Amount(c.GroupTotal), ProfitAndLossText(c.AccName),
            Amount(c.Amount));
        insert.Exec();
        insert.Reset();
    }
    tx.Commit();
    return lines;
}

} // namespace

std::optional<Money> NetProfitLoss(const Database& db)
{
    const Value v = db.Scalar(QStringLiteral("SELECT NetProfitLoss FROM qry_SumNetProfitLoss"));
    if (v.IsNull())
        return std::nullopt;
    return v.ToMoney();
}

NetResult GetNetProfitLoss(const std::optional<Money>& net)
{
    NetResult out;
    // The sum is debit-positive: 1234.5 is shown as "Net Loss :" and -1234.5 as "Net Profit :",
    // both with the amount 1234.5. Zero and no result count as profit.
    out.Loss = net && *net > Money();
    out.Label = out.Loss ? QStringLiteral("Net Loss :") : QStringLiteral("Net Profit :");
    if (net)
        out.Amount = net->Abs().Rounded(2, Rounding::Mode::HalfAwayFromZero).ToText();
    return out;
}

GrossProfit GPAmtAndPercentage(const Database& db)
{
    GrossProfit out;
    Statement sums = db.Query(QStringLiteral("SELECT SumDebit, SumCredit FROM qry_SumTradingAccountGP"));
    // Stays zero when the query gives no row.
    Money gp;
    if (sums.Step())
        gp = sums.GetMoney(QStringLiteral("SumDebit")) - sums.GetMoney(QStringLiteral("SumCredit"));
    out.GP = gp.Format();
    // The divisor is the whole "SALE" group's balance, whichever account comes first.
    Statement sale = db.Query(QStringLiteral("SELECT count(*) AS Accounts, coalesce(sum(CuBal), 0) AS Total "
                                             "FROM qry_ProfitAndLossReport WHERE GrpCode = 'SALE'"));
    // An aggregate without GROUP BY gives exactly one row, even with no matching account, so the
    // answer of Step needs no test.
    sale.Step();
    const Money total = sale.GetMoney(QStringLiteral("Total"));
    // Leaves before the division when the divisor would be zero.
    if (sale.GetInt(QStringLiteral("Accounts")) == 0 || total.IsZero()) {
        out.GPPercentage = QStringLiteral("0.00");
        return out;
    }
    // A gross profit of 150 against a sales balance of -1200 is -12.5 percent, shown as "12.50 %
    // ". The sign is dropped here but kept in GP.
    const double percent = 100.0 * gp.ToDouble() / total.ToDouble();
    out.GPPercentage
        = Rounding::FormatFixed(std::abs(Rounding::RoundHalfAway(percent, 2)), 2) + QStringLiteral(" % ");
    return out;
}

NetFormulas NetResultFormulas(const NetResult& shown)
{
    // The amount follows the equals sign unquoted, so an empty one is replaced by 0 to leave a
    // number there.
    const QString amount = shown.Amount.isEmpty() ? QStringLiteral("0") : shown.Amount;
    // A loss of 1234.5 gives "NetProfit=0", "NetLoss=1234.5", an empty profit text and the loss
    // text "NetLoss". The values fill NetFormulas by position.
    if (shown.Loss)
        return { QStringLiteral("NetProfit=0"), QStringLiteral("NetLoss=") + amount, QString(),
            QStringLiteral("NetLoss") };
    return { QStringLiteral("NetProfit=") + amount, QStringLiteral("NetLoss=0"), QStringLiteral("NetProfit"),
        QString() };
}

int Filltbl_TempTFormatTradingAccount(const Database& db)
{
    // The number is the Category whose rows go into this table, so the two belong together; 1002
    // selects those of the other account.
    return FillTwoSided(db, TradingTable, 1001);
}

int Filltbl_TempTFormatProfitLossAccount(const Database& db)
{
    return FillTwoSided(db, ProfitLossTable, 1002);
}

QString ReportFile(bool trading, bool landscape)
{
    if (trading)
        return landscape ? QStringLiteral("\\RPTFILES\\87.rpt") : QStringLiteral("\\RPTFILES\\135.rpt");
    return landscape ? QStringLiteral("\\RPTFILES\\88.rpt") : QStringLiteral("\\RPTFILES\\137.rpt");
}

} // namespace ProfitAndLoss
