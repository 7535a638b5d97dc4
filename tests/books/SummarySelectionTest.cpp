/*
 * Checks the rules behind the sale and purchase summary reports: which choices are refused, and
 * what selection formula, sort fields, report file and sub-header the accepted ones give. The
 * tests mostly run tables of cases in a loop, and open no database or window. A book goes through
 * KindOf first, and the result is handed to Validate, SelectionFormula, OrderOf or SubHeader along
 * with the user's choices. A ListChoice pairs an "all" flag with a pointer to a ChosenNames, so
 * the lists are declared before the tables that point at them and must outlive them.
 */
#include "books/SummarySelection.h"
#include "common/ChosenNames.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

const QDate From(2026, 4, 1);
const QDate To(2027, 3, 31);
// Handed to Validate, which puts it after each missing-list message, even when no other message
// follows. The message about the dates goes without it.
const QString Sep = QStringLiteral("\r\n\r");

// A list passes either as "all" or with a ChosenNames that holds names; the flag off with a null
// pointer or an empty list counts as nothing selected. Missing items are reported for the item
// books alone: Sale with chosen parties and an empty item choice is accepted, while SaleItems with
// neither choice gets both messages, parties first.
TEST(SummarySelection, ValidationAsOneTable)
{
    const ChosenNames none;
    const ChosenNames two(QStringList { "A", "B" }, QStringLiteral("Selected"));
    struct Case {
        const char* Name;
        SummarySelection::Book Which;
        // In the table below, a bare To is the file's constant, 31/03/2027, because this member's
        // name is in scope only inside the struct. The reversed period ends at From.addDays(-1),
        // which is 31/03/2026, one day before it starts.
        QDate To;
        SummarySelection::ListChoice Parties, Items;
        // An empty message means that the choices are accepted.
        QString Message;
    } cases[] = {
        { "right after opening", SummarySelection::Book::Sale, To, {}, {}, "No Parties Selected..." + Sep },
        { "item summary right after opening", SummarySelection::Book::SaleItems, To, {}, {},
            "No Parties Selected..." + Sep + "No Items Selected..." + Sep },
        { "to before from", SummarySelection::Book::Purchase, From.addDays(-1), { true, nullptr }, {},
            "(To Date) cannot be Lesser than (From Date)..." },
        { "selective parties, none ticked", SummarySelection::Book::GeneralPurchase, To, { false, &none }, {},
            "No Parties Selected..." + Sep },
        { "a choice made in another window", SummarySelection::Book::Sale, To, { false, nullptr }, {},
            "No Parties Selected..." + Sep },
        { "parties chosen, items stale", SummarySelection::Book::PurchaseItems, To, { false, &two },
            { false, nullptr }, "No Items Selected..." + Sep },
        { "chosen parties", SummarySelection::Book::Sale, To, { false, &two }, {}, "" },
        { "all parties, all items", SummarySelection::Book::SaleItems, To, { true, nullptr },
            { true, nullptr }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SummarySelection::Validate(
                      SummarySelection::KindOf(c.Which), From, c.To, c.Parties, c.Items, Sep),
            c.Message);
    }
}

// The whole formula is compared as text, so the order of the conditions and even the double spaces
// count. A name list comes first and the date last, but book and type change places: Sale for all
// parties puts the type before the book, whereas Sale for chosen parties and GeneralPurchase for
// all parties put the book first.
TEST(SummarySelection, SelectionFormulasKeepTheirConditionsOrder)
{
    // The quote in D'SOUZA has to come out doubled, as 'D''SOUZA', or it would end the text
    // literal early.
    const ChosenNames two(QStringList { "D'SOUZA", "B" }, QStringLiteral("Selected"));
    // The same names turned round: Selected joins its = tests with "or", NotSelected joins its <>
    // tests with "and". With "or" between the <> tests both names would slip through, as each
    // differs from the other.
    const ChosenNames notTwo(QStringList { "D'SOUZA", "B" }, QStringLiteral("NotSelected"));
    const ChosenNames items(QStringList { "GREY", "DYED" }, QStringLiteral("Selected"));
    const QString saleDate = "({qry_SaleSummaryReport.Date} in Date (2026,04,01) to Date (2027,03,31))";
    const QString purDate = "({qry_PurchaseSummaryReport.Date} in Date (2026,04,01) to Date (2027,03,31))";
    struct Case {
        const char* Name;
        SummarySelection::Book Which;
        SummarySelection::ListChoice Parties, Items;
        // An empty book name leaves the book condition out of the formula.
        const char* BookName;
        QString Formula;
    } cases[] = {
        { "sale, all parties", SummarySelection::Book::Sale, { true, nullptr }, {}, "",
            "({qry_SaleSummaryReport.Type} = 'SAL') and " + saleDate },
        { "sale, all parties, a book", SummarySelection::Book::Sale, { true, nullptr }, {}, "SALES A/C",
            "({qry_SaleSummaryReport.Type} = 'SAL') and ({qry_SaleSummaryReport.BookName} = 'SALES A/C') and "
                + saleDate },
        { "sale, chosen parties, a book", SummarySelection::Book::Sale, { false, &two }, {}, "SALES A/C",
            "({qry_SaleSummaryReport.AccName}  = 'D''SOUZA' or {qry_SaleSummaryReport.AccName}  = 'B') and "
            "({qry_SaleSummaryReport.BookName} = 'SALES A/C') and ({qry_SaleSummaryReport.Type} = 'SAL') and "
                + saleDate },
        { "purchase, not these parties", SummarySelection::Book::Purchase, { false, &notTwo }, {}, "",
            "({qry_PurchaseSummaryReport.AccName}  <> 'D''SOUZA' and {qry_PurchaseSummaryReport.AccName}  <> "
            "'B') "
            "and ({qry_PurchaseSummaryReport.Type} = 'PUR') and "
                + purDate },
        { "general purchase, all parties, a book", SummarySelection::Book::GeneralPurchase, { true, nullptr },
            {}, "PURCHASE A/C",
            "({qry_PurchaseSummaryReport.BookName} = 'PURCHASE A/C') and ({qry_PurchaseSummaryReport.Type} = "
            "'GPR') "
            "and "
                + purDate },
        { "sale items, all parties, two items", SummarySelection::Book::SaleItems, { true, nullptr },
            { false, &items }, "",
            "({qry_SaleSummaryWithItemReport.ItemName}  = 'GREY' or {qry_SaleSummaryWithItemReport.ItemName} "
            " = "
            "'DYED') and ({qry_SaleSummaryWithItemReport.Type} = 'SAL') and "
            "({qry_SaleSummaryWithItemReport.Date} in "
            "Date (2026,04,01) to Date (2027,03,31))" },
        { "purchase items, chosen parties, all items", SummarySelection::Book::PurchaseItems, { false, &two },
            { true, nullptr }, "",
            "({qry_PurchaseSummaryWithItemReport.AccName}  = 'D''SOUZA' or "
            "{qry_PurchaseSummaryWithItemReport.AccName}  "
            "= 'B') and ({qry_PurchaseSummaryWithItemReport.Type} = 'PUR') and "
            "({qry_PurchaseSummaryWithItemReport.Date} in Date (2026,04,01) to Date (2027,03,31))" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both sides become std::string, which GoogleTest prints as readable text when they
        // differ.
        EXPECT_EQ(SummarySelection::SelectionFormula(SummarySelection::KindOf(c.Which), c.Parties, c.Items,
                      QString::fromLatin1(c.BookName), From, To)
                      .toStdString(),
            c.Formula.toStdString());
    }
}

// For Sale, invoice date and invoice number share one report file, 108, and differ only in which
// field leads the sort; party order has its own file, 109. The item books by party or by item
// expect an empty sort list and are told apart by the file alone, as with 112 and 111 for
// SaleItems.
TEST(SummarySelection, OrdersSetTheirSortFieldsAndFiles)
{
    const QString q = "+{qry_SaleSummaryReport.";
    const QString p = "+{qry_PurchaseSummaryReport.";
    struct Case {
        SummarySelection::Book Which;
        SummarySelection::Order By;
        QStringList Sort;
        const char* File;
    } cases[] = {
        { SummarySelection::Book::Sale, SummarySelection::Order::InvoiceDate,
            { q + "Date}", q + "EffectiveBillNo}", q + "AccName}" }, "108" },
        { SummarySelection::Book::Sale, SummarySelection::Order::InvoiceNo,
            { q + "EffectiveBillNo}", q + "Date}", q + "AccName}" }, "108" },
        { SummarySelection::Book::Sale, SummarySelection::Order::Party,
            { q + "AccName}", q + "Date}", q + "EffectiveBillNo}" }, "109" },
        { SummarySelection::Book::GeneralPurchase, SummarySelection::Order::InvoiceDate,
            { p + "Date}", p + "EffectiveBillNo}", p + "AccName}" }, "89" },
        { SummarySelection::Book::Purchase, SummarySelection::Order::Party,
            { p + "AccName}", p + "Date}", p + "EffectiveBillNo}" }, "90" },
        { SummarySelection::Book::SaleItems, SummarySelection::Order::InvoiceNo,
            { "+{qry_SaleSummaryWithItemReport.EffectiveBillNo}", "+{qry_SaleSummaryWithItemReport.Date}",
                "+{qry_SaleSummaryWithItemReport.AccName}" },
            "110" },
        { SummarySelection::Book::SaleItems, SummarySelection::Order::Party, {}, "112" },
        { SummarySelection::Book::SaleItems, SummarySelection::Order::Item, {}, "111" },
        { SummarySelection::Book::PurchaseItems, SummarySelection::Order::InvoiceDate,
            { "+{qry_PurchaseSummaryWithItemReport.Date}",
                "+{qry_PurchaseSummaryWithItemReport.EffectiveBillNo}",
                "+{qry_PurchaseSummaryWithItemReport.AccName}" },
            "91" },
        { SummarySelection::Book::PurchaseItems, SummarySelection::Order::Party, {}, "93" },
        { SummarySelection::Book::PurchaseItems, SummarySelection::Order::Item, {}, "92" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const SummarySelection::OrderSpec spec
            = SummarySelection::OrderOf(SummarySelection::KindOf(c.Which), c.By);
        EXPECT_EQ(spec.SortFields, c.Sort);
        // The path starts with a backslash and has no folder in front of it: 108 becomes
        // \RPTFILES\108.rpt.
        EXPECT_EQ(spec.ReportFile, QStringLiteral("\\RPTFILES\\") + QString::fromLatin1(c.File) + ".rpt");
    }
}

// Three spaces part the choices, the order and the period. The dates read day/month/year here,
// unlike the year,month,day of the selection formula.
TEST(SummarySelection, SubHeadersNameTheChoicesOrderAndPeriod)
{
    // The items flag is passed as true, yet the text does not mention items, because Sale is a
    // book without them.
    EXPECT_EQ(SummarySelection::SubHeader(SummarySelection::KindOf(SummarySelection::Book::Sale),
                  SummarySelection::Order::InvoiceDate, true, true, From, To),
        QStringLiteral("All Parties   (Invoice Date Wise)   (From 01/04/2026 to 31/03/2027)"));
    EXPECT_EQ(SummarySelection::SubHeader(SummarySelection::KindOf(SummarySelection::Book::Purchase),
                  SummarySelection::Order::Party, false, true, From, To),
        QStringLiteral("Selective Parties   (Party Wise)   (From 01/04/2026 to 31/03/2027)"));
    // Both flags show for an item book, so the four combinations are tried. The lead ends with the
    // three spaces that come before the order.
    struct Case {
        bool AllParties, AllItems;
        const char* Lead;
    } cases[]
        = { { true, true, "All Parties & All Items   " }, { true, false, "All Parties & Selective Items   " },
              { false, true, "Selective Parties & All Items   " },
              { false, false, "Selective Parties & Selective Items   " } };
    for (const Case& c : cases)
        EXPECT_EQ(SummarySelection::SubHeader(SummarySelection::KindOf(SummarySelection::Book::SaleItems),
                      SummarySelection::Order::Item, c.AllParties, c.AllItems, From, To),
            QString::fromLatin1(c.Lead) + QStringLiteral("(Item Wise)   (From 01/04/2026 to 31/03/2027)"));
}

} // namespace
