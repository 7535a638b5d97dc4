/*
 * Gathers the figures and wording of the tax reports from the bills of a period. The two Fill
 * functions empty a temporary table and fill it again, one with sums per tax type, the other with
 * rows spread over tax-name columns. The list of names has to be made before FillMonthly, which
 * takes a bill's column from the place of its tax name in that list. Values for the question marks
 * in the SQL travel in a vector, in the same order.
 */
#include "books/TaxReports.h"

#include "platform/Money.h"
#include "report/ReportExpression.h"

#include <vector>

namespace TaxReports {

namespace {

// The type test of the bills, bound values appended to `params`.
QString TypeTest(Side side, Books books, bool monthlySale, std::vector<Value>& params)
{
    // `books` plays no part on the sale side. The summary passes false here and takes sale bills
    // whatever their type; the monthly queries pass true and are held to SAL.
    if (side == Side::Sale) {
        if (!monthlySale)
            return {};
        params.emplace_back(QStringLiteral("SAL"));
        return QStringLiteral(" AND Type = ?");
    }
    switch (books) {
    case Books::Purchase:
        params.emplace_back(QStringLiteral("PUR"));
        return QStringLiteral(" AND Type = ?");
    case Books::GenPurchase:
        params.emplace_back(QStringLiteral("GPR"));
        return QStringLiteral(" AND Type = ?");
    case Books::Both:
        break;
    }
    return {};
}

Statement Run(const Database& db, const QString& sql, const std::vector<Value>& params)
{
    Statement st = db.Prepare(sql);
    // SQL parameters count from 1, the vector from 0: with { from, to, PUR } the type test's value
    // is params[2] and goes to parameter 3.
    for (size_t i = 0; i < params.size(); ++i)
        st.Bind(int(i) + 1, params[i]);
    return st;
}

} // namespace

const Kind* FindKind(const QString& key)
{
    // Built on the first call and not changed after it, so the pointers handed out stay good while
    // the program runs. Callers keep them but do not own them.
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> out;
        auto add = [&](const char* key, const char* caption, Side side, bool monthly) {
            Kind k;
            k.Key = QString::fromLatin1(key);
            k.Caption = QString::fromLatin1(caption);
            k.BillSide = side;
            k.Monthly = monthly;
            out.push_back(k);
        };
        add("SaleTaxReport", "Sale-Tax Reports", Side::Sale, false);
        add("PurchaseTaxReport", "Purchase-Tax Reports", Side::Purchase, false);
        add("SaleTaxMonthlyReport", "Sales-Tax (Monthly Report)", Side::Sale, true);
        add("PurchaseTaxMonthlyReport", "Purchase-Tax (Monthly Report)", Side::Purchase, true);
        return out;
    }();
    for (const Kind& k : kinds)
        if (k.Key == key)
            return &k;
    return nullptr;
}

int FillSummary(const Database& db, Side side, Books books, const QDate& from, const QDate& to)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempSalePurchaseTaxSummary"));
    std::vector<Value> params { from, to };
    const QString table = side == Side::Sale ? QStringLiteral("tbl_SalMan") : QStringLiteral("tbl_PurMan");
    // The period and type tests sit in the inner SELECT, where Date and Type can mean the bill
    // table's columns alone. Grouping is by the coalesced name, so a missing name and an empty one
    // share a row: bills of 100 and 50 give one of 150. The coalesce inside sum gives 0 where a
    // group holds nothing but NULLs.
    const QString sql
        = QStringLiteral(
              "INSERT INTO tbl_TempSalePurchaseTaxSummary (TaxTypeName, TotBasicAmt, TotSaleTaxAmt, "
              "TotExcAmt, TotDisAmt, TotAddLess, TotInvoiceAmt) "
              "SELECT coalesce(x.Name, ''), sum(coalesce(b.BasicAmt, 0)), sum(coalesce(b.STAmt, 0)), "
              "sum(coalesce(b.ExcAmt, 0)), sum(coalesce(b.DisAmt, 0)), sum(coalesce(b.AddLess, 0)), "
              "sum(coalesce(b.InvoiceAmt, 0)) FROM (SELECT * FROM ")
        + table + QStringLiteral(" WHERE Date BETWEEN ? AND ?") + TypeTest(side, books, false, params)
        + QStringLiteral(
            ") AS b LEFT JOIN tbl_SalePurchaseTaxMaster AS x ON x.Code = b.SalePurchaseTaxTypeCode "
            "GROUP BY coalesce(x.Name, '') ORDER BY coalesce(x.Name, '')");
    Statement st = Run(db, sql, params);
    return st.Exec();
}

QString DetailedSelection(Side side, Books books, const QDate& from, const QDate& to)
{
    if (side == Side::Sale)
        return Expression::DateRange(QStringLiteral("qry_SaleTaxDetailedReport.SaleDate"), from, to);
    const QString period
        = Expression::DateRange(QStringLiteral("qry_PurchaseTaxDetailedReport.PurchaseDate"), from, to);
    if (books == Books::Both)
        return period;
    // Each half has its own brackets, so the `and` joins the whole period test whatever operators
    // it holds. Both has already returned, which leaves GPR as the other case.
    return QStringLiteral("({qry_PurchaseTaxDetailedReport.Type} = ")
        + Expression::Quote(books == Books::Purchase ? QStringLiteral("PUR") : QStringLiteral("GPR"))
        + QStringLiteral(") and (") + period + u')';
}

QStringList TaxNames(const Database& db, Side side, Books books, const QDate& from, const QDate& to)
{
    std::vector<Value> params { from, to };
    const QString sql = side == Side::Sale
        ? QStringLiteral(
            "SELECT DISTINCT TaxName FROM qry_SaleTaxDetailedReport WHERE SaleDate BETWEEN ? AND ?")
        : QStringLiteral(
            "SELECT DISTINCT TaxName FROM qry_PurchaseTaxDetailedReport WHERE PurchaseDate BETWEEN ? "
            "AND ?");
    // TypeTest may append to `params` while the arguments are worked out. Run holds the vector by
    // reference and reads it afterwards, so the added value is bound too.
    Statement st
        = Run(db, sql + TypeTest(side, books, true, params) + QStringLiteral(" ORDER BY TaxName"), params);
    QStringList names;
    while (st.Step())
        names << st.Column(0).ToText();
    return names;
}

int FillMonthly(const Database& db, Side side, Books books, bool quantity, const QDate& from, const QDate& to,
    const QStringList& names)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempSalePurchaseTaxMonthly"));
    std::vector<Value> params { from, to };
    const bool sale = side == Side::Sale;
    const QString query = (sale ? QStringLiteral("qry_SaleTaxDetailedReport")
                                : QStringLiteral("qry_PurchaseTaxDetailedReport"))
        + (quantity ? QStringLiteral("WithQty") : QString());
    const QString date = sale ? QStringLiteral("SaleDate") : QStringLiteral("PurchaseDate");
    const QString figure = quantity ? QStringLiteral("TotBillQty") : QStringLiteral("InvoiceAmt");
    // Purchases select NULL where sales have EffectiveBillNo, so both sides give seven columns and
    // the loop finds the figure at 5 and the tax name at 6.
    const QString sql = QStringLiteral("SELECT ") + date + QStringLiteral(", BillNo, ")
        + (sale ? QStringLiteral("EffectiveBillNo") : QStringLiteral("NULL"))
        + QStringLiteral(", AccCode, AccName, ") + figure + QStringLiteral(", TaxName FROM ") + query
        + QStringLiteral(" WHERE ") + date + QStringLiteral(" BETWEEN ? AND ?")
        + TypeTest(side, books, true, params) + QStringLiteral(" ORDER BY ")
        + (sale ? QStringLiteral("SaleDate, EffectiveBillNo, TaxName")
                : QStringLiteral("PurchaseDate, TaxName"));
    Statement read = Run(db, sql, params);
    Statement write = db.Prepare(QStringLiteral("INSERT INTO tbl_TempSalePurchaseTaxMonthly (TempTableRowNo, "
                                                "SalPurDate, BillNo, EffectiveBillNo, AccCode, "
                                                "AccName, InvoiceAmt, TaxName1, TaxName2, TaxName3, "
                                                "TaxName4, TaxName5, TaxName6, TaxName7, TaxName8) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int row = 0;
    while (read.Step()) {
        // A quantity stands in the amount columns as it is, to four decimals.
        const Money value
            = quantity ? Money::FromDouble(read.Column(5).ToDouble()) : read.Column(5).ToMoney();
        const int slot = int(names.indexOf(read.Column(6).ToText()));
        // A reset alone keeps the old values bound. Without the clearing, a bill in slot 2 that
        // follows one in slot 0 would also carry the earlier amount in TaxName1.
        write.Reset();
        write.ClearBindings();
        write.BindAll(
            ++row, read.Column(0), read.Column(1), read.Column(2), read.Column(3), read.Column(4), value);
        // The seven values above take parameters 1 to 7, so slot 0 is parameter 8, slot 2 is 10
        // (TaxName3) and slot 7 is 15, the last. A name not in the list has slot -1; its bill is
        // still written, with the tax-name columns left NULL.
        if (slot >= 0 && slot < MaxTaxNames)
            write.Bind(8 + slot, value);
        write.Exec();
    }
    return row;
}

QString TaxNameFieldText(const QStringList& names, int n)
{
    // `n` counts from 1: with three names, 2 gives the dots and the second name, 5 the dots alone.
    return QStringLiteral("...................")
        + (n >= 1 && n <= names.size() ? names.at(n - 1) : QString());
}

QString MonthlySubHeaderMain(Side side, bool quantity, bool summary)
{
    return (side == Side::Sale ? QStringLiteral("Sales-Tax Monthly ")
                               : QStringLiteral("Purchase-Tax Monthly "))
        + (quantity ? QStringLiteral("Quantity Report ") : QStringLiteral("Amount Report "))
        + (summary ? QStringLiteral("(Summary)") : QStringLiteral("(Detailed)"));
}

} // namespace TaxReports
