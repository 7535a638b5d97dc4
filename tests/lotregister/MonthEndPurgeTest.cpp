#include "LotTestData.h"
#include "MonthEndPurgeTestData.h"
#include "TestFixtures.h"

#include "lotregister/Dispatch.h"
#include "lotregister/MonthEndPurge.h"

namespace {

using namespace MonthEndPurgeTestData;

class MonthEndPurgeTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        LotTestData::AddParty(Db(), 101, QStringLiteral("AMBICA MILLS"));
        LotTestData::AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
    }

    // The purge's world, the day's limit being 10 May:
    //  in 1 (1 May): A/1 10 pieces, B/1 20;  in 2 (10 May): C/1 5, D/1 8;  in 3 (11 May): E/1 4,
    //  F/1 20;  in 4: no line.
    //  out 1: A/1 10 (exactly), C/1 6 (more than came in);  out 2: B/1 15 (pending), D/1 8;
    //  out 3: E/1 4 (received after the day);  out 4: no line;  out 5: F/1 5, its item gone.
    void World()
    {
        Transaction t(Db());
        InChallan(Db(), 1, QDate(2026, 5, 1), { { "A", 1, 10 }, { "B", 1, 20, 2.5, Money::Rupees(30) } });
        InChallan(Db(), 2, QDate(2026, 5, 10), { { "C", 1, 5 }, { "D", 1, 8 } });
        InChallan(Db(), 3, QDate(2026, 5, 11), { { "E", 1, 4 }, { "F", 1, 20 } });
        InChallan(Db(), 4, QDate(2026, 5, 1), {});
        OutDispatch(Db(), 1, { { "A", 1, 10 }, { "C", 1, 6 } }, QStringLiteral("A"));
        OutDispatch(Db(), 2, { { "D", 1, 8 }, { "B", 1, 15, 3, Money::Rupees(50), Money::Rupees(70) } },
            QStringLiteral("D"));
        OutDispatch(Db(), 3, { { "E", 1, 4 } }, QStringLiteral("E"));
        OutDispatch(Db(), 4, {});
        OutDispatch(
            Db(), 5, { { "F", 1, 5, 2, Money::Rupees(5), Money::Rupees(7), 99 } }, QStringLiteral("F"));
        t.Commit();
    }

    QStringList Column(const QString& sql) const { return LotTestData::QueryRows(Db(), sql, u' '); }
    QStringList InLines() const
    {
        return Column(
            QStringLiteral("SELECT SrNo, LotNo FROM tbl_DygIIFmt1LotRegInTrn ORDER BY SrNo, RowNo"));
    }
    QStringList OutLines() const
    {
        return Column(
            QStringLiteral("SELECT SrNo, RowNo, LotNo FROM tbl_DygIIFmt1InvoiceTrn ORDER BY SrNo, RowNo"));
    }
    QStringList InHeaders() const
    {
        return Column(
            QStringLiteral("SELECT SrNo, TotalTakas, TotalMtrs, TotalAmt FROM tbl_DygIIFmt1LotRegInMan "
                           "ORDER BY SrNo"));
    }
    QStringList OutHeaders() const
    {
        return Column(
            QStringLiteral("SELECT SrNo, TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, TotalJobAmt "
                           "FROM tbl_DygIIFmt1InvoiceMan ORDER BY SrNo"));
    }
    QStringList TakaRows() const
    {
        return Column(
            QStringLiteral("SELECT SrNo, LotNo FROM tbl_DygIIFmt1InvoiceTrnTakaDet ORDER BY SrNo, RowNo"));
    }
};

TEST_F(MonthEndPurgeTest, ClearedRoundsUpToTheDayLeaveWithTheirEmptyHeaders)
{
    World();
    const MonthEndPurge::Result r = MonthEndPurge::Run(Db(), QDate(2026, 5, 10));
    EXPECT_EQ(r.Rounds, 3); // A exactly, C over-dispatched and received on the day, D
    EXPECT_EQ(r.InLines, 3);
    EXPECT_EQ(r.DispatchLines, 3);
    EXPECT_EQ(r.InChallans, 2); // in 2 all cleared, in 4 without lines
    EXPECT_EQ(r.Dispatches, 2); // out 1 all cleared, out 4 without lines

    // B pending stays; E received after the day stays; F pending stays.
    EXPECT_EQ(InLines(), QStringList({ "1 B", "3 E", "3 F" }));
    // Out 2 keeps its pending line, numbered 1 now; out 5's line of a gone item survives.
    EXPECT_EQ(OutLines(), QStringList({ "2 1 B", "3 1 E", "5 1 F" }));
    // Totals over the remaining lines only.
    EXPECT_EQ(InHeaders(), QStringList({ "1 2.5 20 300000", "3 2 24 200000" }));
    EXPECT_EQ(
        OutHeaders(), QStringList({ "2 3 15 500000 700000", "3 2 4 50000 70000", "5 2 5 50000 70000" }));
    // The taka rows of vanished dispatches go with them; the others name their first line's lot.
    EXPECT_EQ(TakaRows(), QStringList({ "2 B", "2 B", "3 E", "3 E", "5 F", "5 F" }));
    // No mark is left behind.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1InvoiceTrn "
                                         "WHERE MarkDeleteForMonthEnd = 'YES'"))
                  .ToInt(),
        0);
    // The gone item's line keeps its code and figures.
    EXPECT_EQ(Column(QStringLiteral("SELECT ItemCode, GreyMtrs, JobAmount FROM tbl_DygIIFmt1InvoiceTrn "
                                    "WHERE SrNo = 5")),
        QStringList({ "99 5 70000" }));
}

TEST_F(MonthEndPurgeTest, NothingClearedDeletesNoLineButEmptyHeadersGoAndTotalsAreRewritten)
{
    World();
    // An old mark, left by an interrupted run of another program: honoured by nothing.
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInTrn SET MarkDeleteForMonthEnd = 'YES' "
                                "WHERE LotNo = 'B'"));
    const QStringList inBefore = InLines(), outBefore = OutLines();
    const MonthEndPurge::Result r = MonthEndPurge::Run(Db(), QDate(2026, 4, 30));
    EXPECT_EQ(r.Rounds, 0);
    EXPECT_EQ(r.InLines + r.DispatchLines, 0);
    EXPECT_EQ(InLines(), inBefore);
    EXPECT_EQ(OutLines(), outBefore);
    EXPECT_EQ(InHeaders(), QStringList({ "1 3.5 30 400000", "2 2 13 200000", "3 2 24 200000" }));
    EXPECT_EQ(OutHeaders(),
        QStringList(
            { "1 4 16 100000 140000", "2 5 23 550000 770000", "3 2 4 50000 70000", "5 2 5 50000 70000" }));
    EXPECT_EQ(TakaRows().size(), 8);
}

TEST_F(MonthEndPurgeTest, AFailureHalfWayLeavesEverythingAsItWas)
{
    World();
    const QStringList in = InLines(), out = OutLines(), heads = OutHeaders(), takas = TakaRows();
    // The rewrite of the dispatches fails at its last write.
    Db().ExecScript(
        QStringLiteral("CREATE TEMP TRIGGER fail_taka BEFORE UPDATE ON tbl_DygIIFmt1InvoiceTrnTakaDet "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    EXPECT_THROW(MonthEndPurge::Run(Db(), QDate(2026, 5, 10)), DbError);
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(InLines(), in);
    EXPECT_EQ(OutLines(), out);
    EXPECT_EQ(OutHeaders(), heads);
    EXPECT_EQ(TakaRows(), takas);
    EXPECT_EQ(InHeaders().size(), 4);
}

// The rewrite of every dispatch at once writes what loading and updating each one would.
TEST_F(MonthEndPurgeTest, TheDispatchesAreWrittenAsLoadingAndUpdatingEachWould)
{
    World();
    // Lines gone from the middle and the front, as the purge leaves them; wrong totals.
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceTrn WHERE (SrNo = 1 AND RowNo = 1) "
                                "OR (SrNo = 2 AND RowNo = 1)"));
    OutDispatch(
        Db(), 6, { { "G", 1, 3 }, { "H", 2, 4.25 }, { "I", 1, 1.5 }, { "J", 3, 2 } }, QStringLiteral("G"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceTrn WHERE SrNo = 6 AND RowNo IN (1, 3)"));
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceTrn SET RowNo = RowNo * 10 WHERE SrNo = 5"));
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1InvoiceMan SET TotalGreyMtrs = 99"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceMan WHERE SrNo = 4"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceTrnTakaDet WHERE SrNo = 4"));
    const auto tables = [this] {
        return Column(QStringLiteral("SELECT * FROM tbl_DygIIFmt1InvoiceMan ORDER BY SrNo"))
            + Column(QStringLiteral("SELECT * FROM tbl_DygIIFmt1InvoiceTrn ORDER BY SrNo, RowNo"))
            + Column(
                QStringLiteral("SELECT * FROM tbl_DygIIFmt1InvoiceTrnTakaDet ORDER BY SrNo, RowNo, LotNo"));
    };
    QStringList oneByOne;
    {
        Transaction t(Db());
        for (const Value& serial : Dispatch::Serials(Db()))
            Dispatch::Load(Db(), serial.ToInt())->WriteUpdate(Db(), serial.ToInt());
        oneByOne = tables();
    }
    Transaction t(Db());
    Dispatch::ComingFromMonthEnd(Db());
    EXPECT_EQ(tables(), oneByOne);
    // Lines numbered again, totals from the lines, the taka rows naming the new first line's lot.
    EXPECT_TRUE(oneByOne.contains(QStringLiteral("6 1 H 1 1 4.5 N 4.25 0 0  4.25 10 50000 70000 2 2   ")));
    // The header's bill details, bill serial and bill folder last, empty.
    EXPECT_TRUE(oneByOne.contains(QStringLiteral("6 F/6 6 2026-06-01 101 1 NO  4 6.25 100000 140000 1   ")));
    EXPECT_TRUE(oneByOne.contains(QStringLiteral("100 6 2 100 H F/6")));
}

TEST_F(MonthEndPurgeTest, TheWindowsTexts)
{
    EXPECT_EQ(MonthEndPurge::SecondQuestion(QStringLiteral("\r\n\n")),
        QStringLiteral("MONTH END Once Run, Cannot be Reveresed. Be Sure That You Have Copied This Complete "
                       "Program In Another Location.\r\n\nAre Your Sure That You Want To Run MONTH END..."));
    EXPECT_EQ(MonthEndPurge::DoneMessage(QDate(2026, 5, 10)),
        QStringLiteral("Month End has been Sucessfully Completed and All Cleared Lots (Upto 10/05/2026) Have "
                       "Been Deleted..."));
}

} // namespace
