#include "TypedTexts.h"

#include "vouchers/frmJournalEntry.h"

#include <gtest/gtest.h>

namespace {

// The journal's line grid reads its account codes as whole numbers and its debit and credit
// cells as amount boxes: a cell that is no amount is refused, never posted as 0.
TEST(JournalLineGrid, EachNumberColumnReadsTypedTextsItsOneWay)
{
    using M = TypedTexts::Meaning;
    TypedTexts::CheckColumns(
        frmJournalEntry::LineGrid(), { { 1, M::Whole }, { 5, M::Amount }, { 6, M::Amount } }, "journal");
    JournalVoucher::Line l;
    l.AccCode = 12;
    l.AccName = QStringLiteral("PARTY");
    l.Damt = Money::FromTextOrZero(QStringLiteral("12.5"));
    EXPECT_EQ(
        frmJournalEntry::LineGrid().Cells(l), QStringList({ "", "12", "PARTY", "", "", "12.50", "0.00" }));
}

} // namespace
