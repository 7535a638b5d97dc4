#include "TypedTexts.h"

#include "bills/PurchaseEntryWindow.h"
#include "bills/frmSaleEntry.h"

#include <gtest/gtest.h>

namespace {

// Each number column of the sale and purchase line grids reads the table of typed texts the one
// way its window means it: codes whole, pieces whole to the even number in both
// grids, quantities and rates as the numbers their cells start with, amounts as amount boxes.
TEST(BillLineGrids, EachNumberColumnReadsTypedTextsItsOneWay)
{
    using M = TypedTexts::Meaning;
    TypedTexts::CheckColumns(frmSaleEntry::LineGrid(),
        { { 1, M::Whole }, { 5, M::WholeToEven }, { 6, M::Leading }, { 7, M::Leading }, { 8, M::Leading },
            { 9, M::Leading }, { 10, M::Amount }, { 11, M::NotTyped } },
        "sale");
    TypedTexts::CheckColumns(PurchaseEntryWindow::LineGrid(),
        { { 1, M::Whole }, { 4, M::WholeToEven }, { 5, M::Leading }, { 6, M::Leading }, { 7, M::Leading },
            { 8, M::Amount }, { 9, M::NotTyped } },
        "purchase");
}

// A stored line is shown in its columns' formats, each figure with every further digit it has:
// read back from its cells it is the line stored.
TEST(BillLineGrids, StoredLinesAreShownInTheirFormats)
{
    SaleBill::Line s;
    s.ItemCode = 5;
    s.ItemName = QStringLiteral("GREY");
    s.Pieces = 40;
    s.WFinishQty = 2.5;
    s.DamageQty = 1;
    s.Quantity = 40.125;
    s.Rate = 12.125;
    s.Amount = Money::FromTextOrZero(QStringLiteral("486.5"));
    s.RowNo = 3;
    s.ItemRemark = QStringLiteral(" as typed ");
    EXPECT_EQ(frmSaleEntry::LineGrid().Cells(s),
        QStringList({ "", "5", "GREY", "", "", "40", "2.5", "1.00", "40.125", "12.125", "486.5", "3",
            " as typed " }));
    PurchaseBill::Line p;
    p.ItemCode = 7;
    p.ItemName = QStringLiteral("YARN");
    p.Description = QStringLiteral("LOT 4");
    p.Pieces = 12;
    p.ItmWt = 1.5;
    p.Quantity = 2.0005;
    p.Rate = 3.125;
    p.Amount = Money::Rupees(6);
    p.RowNo = 1;
    EXPECT_EQ(PurchaseEntryWindow::LineGrid().Cells(p),
        QStringList({ "", "7", "YARN", "LOT 4", "12", "1.500", "2.0005", "3.125", "6.00", "1" }));
}

} // namespace
