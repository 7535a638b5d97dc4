/*
 * Supplies the fixed names, the agent list, the selection formula and the summary rows behind
 * payment reports on three kinds of bill. The entry that Of returns names the saved query the
 * other functions read or filter on. A detailed report filters that query through Selection. A
 * summary reads one shared table, which Fill must have written first for the same bill kind and
 * period, because the summary's formula tests neither.
 */
#include "books/BillWisePayments.h"

#include "report/ReportExpression.h"

namespace BillWisePayments {

namespace {

BillType Make(const char* query, const char* type, const char* opening, const char* kind, const char* lead,
    const char* file)
{
    BillType t;
    t.Query = QString::fromLatin1(query);
    t.Type = QString::fromLatin1(type);
    t.OpeningType = QString::fromLatin1(opening);
    t.ReportKind = QString::fromLatin1(kind);
    t.SubHeaderLead = QString::fromLatin1(lead);
    t.DetailFile = QStringLiteral("\\RPTFILES\\") + QString::fromLatin1(file);
    return t;
}

// Braces mark a field in the formula: source qry_X and column AccName give {qry_X.AccName}.
QString Field(const QString& source, const char* column)
{
    return u'{' + source + u'.' + QLatin1String(column) + u'}';
}

} // namespace

const BillType& Of(Bill bill)
{
    // Built once on the first call and kept for the program's life, so callers may hold the
    // returned reference.
    static const BillType sale = Make("qry_SaleBillWisePaymentReports", "SAL", "OpSales",
        "SaleBillWisePaymentReport", "Sale Bill Wise Payment Reports From ", "177.rpt");
    static const BillType purchase = Make("qry_PurBillWisePaymentReports", "PUR", "OpPurchase",
        "PurBillWisePaymentReport", "Purchase Bill Wise Payment Reports From ", "178.rpt");
    static const BillType genPurchase = Make("qry_GenPurBillWisePaymentReports", "GPR", "OpGenPur",
        "GenPurBillWisePaymentReport", "Gen Purchase Bill Wise Payment Reports From ", "179.rpt");
    switch (bill) {
    case Bill::Purchase:
        return purchase;
    case Bill::GenPurchase:
        return genPurchase;
    case Bill::Sale:
        break;
    }
    return sale;
}

QStringList Agents(const Database& db, Bill bill)
{
    // The query names are the program's own.
    const QString query = Of(bill).Query;
    const QString sql = bill == Bill::GenPurchase ? QStringLiteral("SELECT AgentName FROM ") + query
            + QStringLiteral(" WHERE AgentName IS NOT NULL ORDER BY AgentName")
                                                  : QStringLiteral("SELECT DISTINCT AgentName FROM ") + query
            + QStringLiteral(" WHERE AgentName IS NOT NULL ORDER BY AgentName");
    QStringList out;
    Statement st = db.Query(sql);
    while (st.Step())
        out << st.Column(0).ToText();
    return out;
}

QString PartyField(Bill bill, bool summary)
{
    return summary ? Field(Table, "AccName") : Field(Of(bill).Query, "AccName");
}

QString Selection(
    Bill bill, bool summary, const QString& parties, const QString& agent, const QDate& from, const QDate& to)
{
    const BillType& t = Of(bill);
    const QString source = summary ? Table : t.Query;
    // An empty test stands for "any agent"; the branches below check for it so that no stray "and"
    // is left in the formula.
    const QString agentTest = agent.isEmpty()
        ? QString()
        : u'(' + Field(source, "AgentName") + QStringLiteral(" = ") + Expression::Quote(agent) + u')';
    // Names the query even for a summary, but the summary branches return without using it: Fill
    // has already limited the table to the period.
    const QString period
        = u'(' + Expression::DateRange(t.Query + QStringLiteral(".PaymentDate"), from, to) + u')';
    // The outer parentheses keep the two alternatives together; without them the "and" that
    // follows would bind to the second one alone and let opening rows of any date through.
    const QString types = QStringLiteral("((") + Field(t.Query, "SalPurType") + QStringLiteral(" = ")
        + Expression::Quote(t.OpeningType) + QStringLiteral(") or (") + Field(t.Query, "SalPurType")
        + QStringLiteral(" = ") + Expression::Quote(t.Type) + QStringLiteral("))");
    const bool sale = bill == Bill::Sale;
    if (parties.isEmpty()) {
        if (summary)
            return agentTest.isEmpty() ? QString() : sale ? u'(' + agentTest + u')' : agentTest;
        if (agentTest.isEmpty())
            return types + QStringLiteral(" and ") + period;
        // The sale form differs by a leading blank and a second pair of parentheses, which leave
        // the condition's meaning unchanged.
        return (sale ? QStringLiteral(" (") + agentTest + u')' : agentTest) + QStringLiteral(" and ") + types
            + QStringLiteral(" and ") + period;
    }
    // Parenthesised so that an "or" between parties cannot split the agent and period tests joined
    // on after it.
    const QString list = u'(' + parties + u')';
    if (summary)
        return agentTest.isEmpty() ? parties : list + QStringLiteral(" and ") + agentTest;
    return list + (agentTest.isEmpty() ? QString() : QStringLiteral(" and ") + agentTest)
        + QStringLiteral(" and ") + period;
}

// Grouping folds a bill's adjustments into one row. The invoice amount repeats on the rows of a
// bill, hence max and not sum: 1000 adjusted by 300 and 200 gives 500 adjusted and a balance of
// 500. Adjustments outside the period, whose two end dates count as inside, do not lower the
// balance.
int Fill(const Database& db, Bill bill, const QDate& from, const QDate& to)
{
    // The table holds one fill at a time, so rows of an earlier kind or period must go first. Both
    // statements belong in the caller's transaction, or a failed insert would leave the table
    // empty.
    db.Execute(QStringLiteral("DELETE FROM tbl_TempBillWisePaymentReports"));
    // The query name is the program's own; the period is bound.
    return db.Execute(
        QStringLiteral(
            "INSERT INTO tbl_TempBillWisePaymentReports (AccName, InvoiceNo, InvoiceDate, DueDate, "
            "InvoiceAmt, AgentName, AdjustedAmt, BalanceAmt) "
            "SELECT AccName, InvoiceNo, max(InvoiceDate), max(DueDate), max(InvoiceAmt), max(AgentName), "
            "sum(AdjustedAmt), max(InvoiceAmt) - sum(AdjustedAmt) FROM ")
            + Of(bill).Query
            + QStringLiteral(
                " WHERE PaymentDate BETWEEN ? AND ? GROUP BY AccName, InvoiceNo ORDER BY AccName, "
                "InvoiceNo"),
        from, to);
}

} // namespace BillWisePayments
