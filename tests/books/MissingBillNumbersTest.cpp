/*
 * Checks how a bill number is read from text and how Fill turns the holes between the sale bills'
 * numbers into rows of tbl_TempMissingBillNo. The fixture writes bills straight into tbl_SalMan,
 * and Rows reads the table back in the order it was written. Each Fill replaces the rows of the
 * one before, which the last test depends on.
 */
#include "books/MissingBillNumbers.h"

#include "TestFixtures.h"

namespace {

TEST(MissingBillNumbersText, ANumberReadsAsOne)
{
    // 8.5 is the case that tells this rounding from half up, which would give 9. A minus sign, a
    // letter or a space between digits makes the text no number at all, while spaces around it do
    // not matter.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        { "12", 12 },
        { " 7 ", 7 },
        { "7.5", 8 }, // half to even
        { "8.5", 8 },
        { "007", 7 },
        { "A-12", std::nullopt },
        { "13B", std::nullopt },
        { "-4", std::nullopt },
        { "", std::nullopt },
        { "1 2", std::nullopt },
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(MissingBillNumbers::NumberOf(QString::fromLatin1(text)), number) << text;
}

class MissingBillNumbersFill : public CompanyTest {
protected:
    void Bills(std::initializer_list<std::pair<const char*, const char*>> bills, const char* type = "SAL")
    {
        // Goes on from the highest SrNo of any type, so a second call in one test repeats no
        // serial; coalesce lets an empty table start at 1.
        int serial
            = int(Db().Scalar(QStringLiteral("SELECT coalesce(max(SrNo), 0) FROM tbl_SalMan")).ToInt());
        for (const auto& [no, date] : bills)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date) VALUES (?, ?, ?, ?)"),
                ++serial, QString::fromLatin1(type), QString::fromLatin1(no), QString::fromLatin1(date));
    }
    // TempTableRowNo holds the missing number itself and not a count from 1, so the first row of a
    // fill can read "3=3".
    QStringList Rows() const
    {
        QStringList out;
        Statement st = Db().Query(QStringLiteral("SELECT TempTableRowNo, MissingBillNo, ShouldBeFromDate, "
                                                 "ShouldBeToDate FROM tbl_TempMissingBillNo ORDER BY rowid"));
        while (st.Step())
            out << QStringLiteral("%1=%2 %3..%4")
                       .arg(st.Column(0).ToText(), st.Column(1).ToText(), st.Column(2).ToText(),
                           st.Column(3).ToText());
        return out;
    }
};

TEST_F(MissingBillNumbersFill, GapsWithTheDatesAroundThem)
{
    // Entered out of order; a return bill's number is no sale bill's.
    Bills({ { "9", "2026-04-20" }, { "1", "2026-04-01" }, { "2", "2026-04-02" }, { "5", "2026-04-10" },
        { "12", "2026-04-30" }, { "10", "2026-04-25" } });
    Bills({ { "3", "2026-04-03" } }, "RSL");
    // By number the sale bills run 1, 2, 5, 9, 10, 12. Sorted as text, 10 and 12 would come before
    // 2 and the gaps would be wrong.
    const MissingBillNumbers::Result r = MissingBillNumbers::Fill(Db());
    EXPECT_FALSE(r.TooMany);
    EXPECT_EQ(r.Rows, 6);
    EXPECT_EQ(Rows(),
        QStringList({ QStringLiteral("3=3 2026-04-02..2026-04-10"),
            QStringLiteral("4=4 2026-04-02..2026-04-10"), QStringLiteral("6=6 2026-04-10..2026-04-20"),
            QStringLiteral("7=7 2026-04-10..2026-04-20"), QStringLiteral("8=8 2026-04-10..2026-04-20"),
            QStringLiteral("11=11 2026-04-25..2026-04-30") }));
}

TEST_F(MissingBillNumbersFill, OtherNumbersLeftOutAndEqualOnesLeaveNoGap)
{
    Bills({ { "7", "2026-04-01" }, { "A-12", "2026-04-02" }, { "13B", "2026-04-03" }, { "9", "2026-04-04" },
        { "9", "2026-04-05" }, { "10", "2026-04-06" } });
    // If A-12 were read as 12, number 11 would be reported missing. Of the two bills numbered 9,
    // the earlier one gives the gap its end date, 4 April.
    MissingBillNumbers::Fill(Db());
    EXPECT_EQ(Rows(), QStringList({ QStringLiteral("8=8 2026-04-01..2026-04-04") }));
}

TEST_F(MissingBillNumbersFill, AGapTooLargeWritesNothing)
{
    Bills({ { "1", "2026-04-01" }, { "3", "2026-04-02" } });
    MissingBillNumbers::Fill(Db());
    // There must be a row here for the later check of an empty table to prove that the old rows
    // were cleared.
    ASSERT_EQ(Rows().size(), 1);
    // One mistyped number: the earlier rows go, nothing new is written and the gap is named.
    Bills({ { "2000005", "2026-04-03" } });
    const MissingBillNumbers::Result r = MissingBillNumbers::Fill(Db());
    EXPECT_TRUE(r.TooMany);
    EXPECT_EQ(r.GapFrom, 4);
    EXPECT_EQ(r.GapTo, 2000004);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(MissingBillNumbers::TooManyMessage(r).contains(QStringLiteral("4 To 2000004")));
    // The limit itself is written.
    Db().Execute(QStringLiteral("UPDATE tbl_SalMan SET BVNo = '1000003' WHERE BVNo = '2000005'"));
    // Number 2 makes one row and 4 to 1000002 make 999,999, together 1,000,000. The limit thus
    // counts the rows of both gaps, and a fill that just reaches it is still written.
    EXPECT_EQ(MissingBillNumbers::Fill(Db()).Rows, MissingBillNumbers::MaxRows);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempMissingBillNo")).ToInt(),
        MissingBillNumbers::MaxRows);
}

} // namespace
