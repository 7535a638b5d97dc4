#include "books/SummarySelection.h"
#include "common/ChosenNames.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

using namespace SummarySelection;

const QDate From(2026, 4, 1);
const QDate To(2027, 3, 31);
const QString Sep = QStringLiteral("\r\n\r");

TEST(SummarySelection, ValidationAsOneTable)
{
    const ChosenNames none;
    const ChosenNames two(QStringList { "A", "B" }, QStringLiteral("Selected"));
    struct Case {
        const char* Name;
        Book Which;
        QDate To;
        ListChoice Parties, Items;
        QString Message;
    } cases[] = {
        { "right after opening", Book::Sale, To, {}, {}, "No Parties Selected..." + Sep },
        { "item summary right after opening", Book::SaleItems, To, {}, {},
            "No Parties Selected..." + Sep + "No Items Selected..." + Sep },
        { "to before from", Book::Purchase, From.addDays(-1), { true, nullptr }, {},
            "(To Date) cannot be Lesser than (From Date)..." },
        { "selective parties, none ticked", Book::GeneralPurchase, To, { false, &none }, {},
            "No Parties Selected..." + Sep },
        { "a choice made in another window", Book::Sale, To, { false, nullptr }, {},
            "No Parties Selected..." + Sep },
        { "parties chosen, items stale", Book::PurchaseItems, To, { false, &two }, { false, nullptr },
            "No Items Selected..." + Sep },
        { "chosen parties", Book::Sale, To, { false, &two }, {}, "" },
        { "all parties, all items", Book::SaleItems, To, { true, nullptr }, { true, nullptr }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Validate(KindOf(c.Which), From, c.To, c.Parties, c.Items, Sep), c.Message);
    }
}

TEST(SummarySelection, SelectionFormulasKeepTheirConditionsOrder)
{
    const ChosenNames two(QStringList { "D'SOUZA", "B" }, QStringLiteral("Selected"));
    const ChosenNames notTwo(QStringList { "D'SOUZA", "B" }, QStringLiteral("NotSelected"));
    const ChosenNames items(QStringList { "GREY", "DYED" }, QStringLiteral("Selected"));
    const QString saleDate = "({qry_SaleSummaryReport.Date} in Date (2026,04,01) to Date (2027,03,31))";
    const QString purDate = "({qry_PurchaseSummaryReport.Date} in Date (2026,04,01) to Date (2027,03,31))";
    struct Case {
        const char* Name;
        Book Which;
        ListChoice Parties, Items;
        const char* BookName;
        QString Formula;
    } cases[] = {
        { "sale, all parties", Book::Sale, { true, nullptr }, {}, "",
            "({qry_SaleSummaryReport.Type} = 'SAL') and " + saleDate },
        { "sale, all parties, a book", Book::Sale, { true, nullptr }, {}, "SALES A/C",
            "({qry_SaleSummaryReport.Type} = 'SAL') and ({qry_SaleSummaryReport.BookName} = 'SALES A/C') and "
                + saleDate },
        { "sale, chosen parties, a book", Book::Sale, { false, &two }, {}, "SALES A/C",
            "({qry_SaleSummaryReport.AccName}  = 'D''SOUZA' or {qry_SaleSummaryReport.AccName}  = 'B') and "
            "({qry_SaleSummaryReport.BookName} = 'SALES A/C') and ({qry_SaleSummaryReport.Type} = 'SAL') and "
                + saleDate },
        { "purchase, not these parties", Book::Purchase, { false, &notTwo }, {}, "",
            "({qry_PurchaseSummaryReport.AccName}  <> 'D''SOUZA' and {qry_PurchaseSummaryReport.AccName}  <> "
            "'B') "
            "and ({qry_PurchaseSummaryReport.Type} = 'PUR') and "
                + purDate },
        { "general purchase, all parties, a book", Book::GeneralPurchase, { true, nullptr }, {},
            "PURCHASE A/C",
            "({qry_PurchaseSummaryReport.BookName} = 'PURCHASE A/C') and ({qry_PurchaseSummaryReport.Type} = "
            "'GPR') "
            "and "
                + purDate },
        { "sale items, all parties, two items", Book::SaleItems, { true, nullptr }, { false, &items }, "",
            "({qry_SaleSummaryWithItemReport.ItemName}  = 'GREY' or {qry_SaleSummaryWithItemReport.ItemName} "
            " = "
            "'DYED') and ({qry_SaleSummaryWithItemReport.Type} = 'SAL') and "
            "({qry_SaleSummaryWithItemReport.Date} in "
            "Date (2026,04,01) to Date (2027,03,31))" },
        { "purchase items, chosen parties, all items", Book::PurchaseItems, { false, &two },
            { true, nullptr }, "",
            "({qry_PurchaseSummaryWithItemReport.AccName}  = 'D''SOUZA' or "
            "{qry_PurchaseSummaryWithItemReport.AccName}  "
            "= 'B') and ({qry_PurchaseSummaryWithItemReport.Type} = 'PUR') and "
            "({qry_PurchaseSummaryWithItemReport.Date} in Date (2026,04,01) to Date (2027,03,31))" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(
            SelectionFormula(KindOf(c.Which), c.Parties, c.Items, QString::fromLatin1(c.BookName), From, To)
                .toStdString(),
            c.Formula.toStdString());
    }
}

TEST(SummarySelection, OrdersSetTheirSortFieldsAndFiles)
{
    const QString q = "+{qry_SaleSummaryReport.";
    const QString p = "+{qry_PurchaseSummaryReport.";
    struct Case {
        Book Which;
        Order By;
        QStringList Sort;
        const char* File;
    } cases[] = {
        { Book::Sale, Order::InvoiceDate, { q + "Date}", q + "EffectiveBillNo}", q + "AccName}" }, "108" },
        { Book::Sale, Order::InvoiceNo, { q + "EffectiveBillNo}", q + "Date}", q + "AccName}" }, "108" },
        { Book::Sale, Order::Party, { q + "AccName}", q + "Date}", q + "EffectiveBillNo}" }, "109" },
        { Book::GeneralPurchase, Order::InvoiceDate, { p + "Date}", p + "EffectiveBillNo}", p + "AccName}" },
            "89" },
        { Book::Purchase, Order::Party, { p + "AccName}", p + "Date}", p + "EffectiveBillNo}" }, "90" },
        { Book::SaleItems, Order::InvoiceNo,
            { "+{qry_SaleSummaryWithItemReport.EffectiveBillNo}", "+{qry_SaleSummaryWithItemReport.Date}",
                "+{qry_SaleSummaryWithItemReport.AccName}" },
            "110" },
        { Book::SaleItems, Order::Party, {}, "112" },
        { Book::SaleItems, Order::Item, {}, "111" },
        { Book::PurchaseItems, Order::InvoiceDate,
            { "+{qry_PurchaseSummaryWithItemReport.Date}",
                "+{qry_PurchaseSummaryWithItemReport.EffectiveBillNo}",
                "+{qry_PurchaseSummaryWithItemReport.AccName}" },
            "91" },
        { Book::PurchaseItems, Order::Party, {}, "93" },
        { Book::PurchaseItems, Order::Item, {}, "92" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const OrderSpec spec = OrderOf(KindOf(c.Which), c.By);
        EXPECT_EQ(spec.SortFields, c.Sort);
        EXPECT_EQ(spec.ReportFile, QStringLiteral("\\RPTFILES\\") + QString::fromLatin1(c.File) + ".rpt");
    }
}

TEST(SummarySelection, SubHeadersNameTheChoicesOrderAndPeriod)
{
    EXPECT_EQ(SubHeader(KindOf(Book::Sale), Order::InvoiceDate, true, true, From, To),
        QStringLiteral("All Parties   (Invoice Date Wise)   (From 01/04/2026 to 31/03/2027)"));
    EXPECT_EQ(SubHeader(KindOf(Book::Purchase), Order::Party, false, true, From, To),
        QStringLiteral("Selective Parties   (Party Wise)   (From 01/04/2026 to 31/03/2027)"));
    struct Case {
        bool AllParties, AllItems;
        const char* Lead;
    } cases[]
        = { { true, true, "All Parties & All Items   " }, { true, false, "All Parties & Selective Items   " },
              { false, true, "Selective Parties & All Items   " },
              { false, false, "Selective Parties & Selective Items   " } };
    for (const Case& c : cases)
        EXPECT_EQ(SubHeader(KindOf(Book::SaleItems), Order::Item, c.AllParties, c.AllItems, From, To),
            QString::fromLatin1(c.Lead) + QStringLiteral("(Item Wise)   (From 01/04/2026 to 31/03/2027)"));
}

} // namespace
