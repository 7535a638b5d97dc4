/*
 * Checks opening lots lying at mills: the messages for lines and entries, the stored and reloaded
 * values, the locks set by goods received, and rollback after a failure. Entries are built in
 * memory by the fixture's helpers, saved through OpeningMillLots and read back through it or by
 * SQL. Refused and failing writes are compared with a snapshot of both tables. The last test lets
 * two connections save in parallel.
 */
#include "yearend/OpeningMillLots.h"

#include "QueryRows.h"
#include "TestFixtures.h"
#include "db/CompanyFiles.h"

#include <atomic>
#include <thread>

namespace {

using OpeningMillLotsLine = OpeningMillLots::Line;

// Sets up two mills, a weaver and an item, because entries refer to them by code.
class OpeningMillLotsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db().ExecScript(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES "
                           "(101, 'MILL A', 'CASH'), (102, 'MILL B', 'CASH'), (103, 'WEAVER', 'CASH');"
                           "INSERT INTO tbl_ItemMaster (Code, Name) VALUES (1, 'GREY');"));
    }
    // The parameters are ordered by how often tests vary them, not as in the line, where our lot
    // comes before the mill lot. Our lot defaults to L1, so a test that stores a second entry must
    // pass another one or be refused.
    static OpeningMillLotsLine Taka(const char* millLot, const char* grey = "100", const char* recGrey = "0",
        const char* recFnsh = "0", const char* ourLot = "L1")
    {
        return { QStringLiteral("T1"), QString::fromLatin1(grey), QString::fromLatin1(recGrey),
            QString::fromLatin1(recFnsh), QStringLiteral("D-7"), QString::fromLatin1(ourLot),
            QString::fromLatin1(millLot), QStringLiteral(" r ") };
    }
    // Fills the header completely, so an entry passes the header rules unless a test changes it or
    // its challan number is already stored.
    static OpeningMillLots Entry(
        const char* challan, const char* mill, std::vector<OpeningMillLotsLine> lines)
    {
        OpeningMillLots e;
        e.ChallanNo = QString::fromLatin1(challan);
        e.ChallanDate = QDate(2026, 3, 20);
        e.MillCode = QString::fromLatin1(mill);
        e.MillName = QStringLiteral("MILL");
        e.ItemCode = QStringLiteral("1");
        e.ItemName = QStringLiteral("GREY");
        e.Lines = std::move(lines);
        return e;
    }
    // Both tables as one text, for comparison before and after a write that must change nothing.
    QString Tables() const
    {
        return TableRows(Db(), { "tbl_ClothTdgOpLotWMMstMan", "tbl_ClothTdgOpLotWMMstTrn" }, "1, 2")
            .join(u'\n');
    }
};

TEST_F(OpeningMillLotsTest, GridRulesInTheirOrder)
{
    Entry("C-1", "101", { Taka("M-1", "100", "0", "0", "OL-1") }).SaveNew(Db());
    // Stored without our lot, so the last case can show that two entries without one do not clash.
    Entry("C-0", "103", { Taka("M-9", "100", "0", "0", "") }).SaveNew(Db());
    struct Case {
        const char* Name;
        std::vector<OpeningMillLotsLine> Lines;
        const char* Mill;
        QStringList Expected;
    };
    // Our lot must be unique among entries but may repeat within one, while a mill lot must be
    // unique per mill; both ignore letter case. The metres must fall from grey to received to
    // finished: 60 of 50 and 30 of 20 are refused. With -50, -60 and -70 that order holds, so just
    // the three negative messages appear.
    const Case cases[] = {
        { "grey 0 and no mill lot", { Taka("", "0") }, "102",
            { "Tot. Grey Meters Not Entered...  Row No. = 1", "Mill Lot No. Not Entered...  Row No. = 1" } },
        { "received grey above grey", { Taka("M-2"), Taka("M-2", "50", "60", "10") }, "102",
            { "Received Grey Mtrs Cannot Be Greater Than Total Grey Mtrs...  Row No. = 2" } },
        { "finished above received grey", { Taka("M-2", "50", "20", "30") }, "102",
            { "Received Finished Mtrs Cannot Be Greater Than Received Grey Mtrs...  Row No. = 1" } },
        { "our lot of another entry", { Taka("M-2", "50", "0", "0", "ol-1") }, "102",
            { "This Our Lot No. Already Exists..." } },
        { "mill lot of the same mill", { Taka("m-1") }, "101",
            { "This Mill Lot No. (For This Mill) Already Exists..." } },
        { "metres below 0", { Taka("M-2", "-50", "-60", "-70") }, "102",
            { "Tot. Grey Meters Cannot Be Negative...  Row No. = 1",
                "Received Grey Mtrs Cannot Be Negative...  Row No. = 1",
                "Received Finished Mtrs Cannot Be Negative...  Row No. = 1" } },
        { "mill lot of another mill", { Taka("M-1") }, "102", {} },
        { "our lot repeated within the entry", { Taka("M-2"), Taka("M-3") }, "102", {} },
        { "no our lot, as another entry has none", { Taka("M-2", "50", "0", "0", " ") }, "102", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Entry("C-2", c.Mill, c.Lines).GridMessages(Db(), 0), c.Expected) << c.Name;
    // The stored entry's own numbers are no clash.
    auto stored = OpeningMillLots::Load(Db(), 1);
    ASSERT_TRUE(stored);
    // Loaded from the database, the entry knows its own serial, so its own lots and challan number
    // are passed over.
    EXPECT_TRUE(stored->GridMessages(Db(), 0).isEmpty());
    EXPECT_TRUE(stored->HeaderMessages(Db()).isEmpty());
}

TEST_F(OpeningMillLotsTest, EntryRules)
{
    Entry("C-1", "101", { Taka("M-1") }).SaveNew(Db());
    OpeningMillLots empty;
    // Written in lower case to show that C-1 is found regardless of case.
    empty.ChallanNo = QStringLiteral("c-1");
    // A blank line adds no metres and does not count as a transaction, which gives two separate
    // messages.
    empty.Lines = { OpeningMillLotsLine {} };
    EXPECT_EQ(empty.HeaderMessages(Db()),
        (QStringList { "Mill Name Not Entered...", "Item Name Not Entered...",
            "Tot. Grey Meters Not Entered...", "This Challan No. Already Exists...",
            "Transactions Not Entered..." }));
}

TEST_F(OpeningMillLotsTest, StoredAsTypedAndLoadedBack)
{
    // The blanks before the 7 must be gone in the stored number.
    OpeningMillLots e = Entry("  7", "101", { Taka("M-1", "100.5", "20", "10"), Taka("M-1", "49.5") });
    e.SingleLot = false;
    EXPECT_EQ(e.SaveNew(Db()), 1);
    Statement h = Db().Query(QStringLiteral("SELECT * FROM tbl_ClothTdgOpLotWMMstMan"));
    ASSERT_TRUE(h.Step());
    EXPECT_EQ(h.GetText("ChallanNo"), QStringLiteral("7"));
    // Padded with zeros to 50 characters, so that sorting as text puts 9 before 10.
    EXPECT_EQ(h.GetText("EffectiveChallanNo"), QString(49, u'0') + u'7');
    EXPECT_EQ(h.GetText("ChallanDate"), QStringLiteral("2026-03-20"));
    // No weaver is stored as NULL, not as 0, and loads back as an empty code.
    EXPECT_TRUE(h.IsNull("WeaverCode"));
    // 100.5 + 49.5; these values are exact in binary, so the doubles can be compared directly.
    EXPECT_EQ(h.GetDouble("TotalGreyMtrs"), 150.0);
    EXPECT_EQ(h.GetDouble("TotalRecGreyMtrs"), 20.0);
    EXPECT_EQ(h.GetText("SingleMultipleLots"), QStringLiteral("MultipleLot"));
    // The choice for the next entry follows the last one saved: false after this multiple lot,
    // true again after the single lot saved below.
    EXPECT_FALSE(OpeningMillLots::NextIsSingleLot(Db()));
    const auto loaded = OpeningMillLots::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->MillName, QStringLiteral("MILL A"));
    EXPECT_EQ(loaded->WeaverCode, QString());
    EXPECT_FALSE(loaded->SingleLot);
    // Stops here on a wrong count, since the lines are indexed next.
    ASSERT_EQ(loaded->Lines.size(), 2u);
    EXPECT_EQ(loaded->Lines[0].TotGreyMtrs, QStringLiteral("100.50"));
    EXPECT_EQ(loaded->Lines[0].Remarks, QStringLiteral("r"));
    OpeningMillLots woven = Entry("8", "102", { Taka("M-9", "10", "0", "0", "L9") });
    woven.WeaverCode = QStringLiteral("103");
    woven.SaveNew(Db());
    EXPECT_EQ(OpeningMillLots::Load(Db(), 2)->WeaverName, QStringLiteral("WEAVER"));
    EXPECT_TRUE(OpeningMillLots::NextIsSingleLot(Db()));
}

// Finished goods received for a mill lot lock its line and its entry.
TEST_F(OpeningMillLotsTest, ALockedEntryKeepsItsLockedLinesAndMill)
{
    Entry("C-1", "101", { Taka("M-1"), Taka("M-2") }).SaveNew(Db());
    // Only M-2 has goods received. That locks its line and the entry as a whole, but not the line
    // of M-1.
    Db().Execute(QStringLiteral("INSERT INTO tbl_ClothTdgFnshFromMillTrn (MillLotNo) VALUES ('M-2')"));
    EXPECT_TRUE(OpeningMillLots::IsLocked(Db(), QStringLiteral("m-2")));
    EXPECT_FALSE(OpeningMillLots::IsLocked(Db(), QStringLiteral("M-1")));
    EXPECT_TRUE(OpeningMillLots::EntryLocked(Db(), 1));
    const QString before = Tables();
    EXPECT_THROW(OpeningMillLots::Delete(Db(), 1), OpeningMillLots::Refused);
    // Leaves out the locked M-2; the next attempt keeps both lines but changes the mill, which is
    // refused too.
    EXPECT_THROW(Entry("C-1", "101", { Taka("M-1") }).Rewrite(Db(), 1), OpeningMillLots::Refused);
    EXPECT_THROW(
        Entry("C-1", "102", { Taka("M-1"), Taka("M-2") }).Rewrite(Db(), 1), OpeningMillLots::Refused);
    EXPECT_EQ(Tables(), before);
    // An update that keeps the locked line passes.
    Entry("C-1", "101", { Taka("M-2", "80") }).Rewrite(Db(), 1);
    // Dropping the unlocked M-1 and changing the metres of M-2 from 100 to 80 were both accepted,
    // so the total is 80.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT TotalGreyMtrs FROM tbl_ClothTdgOpLotWMMstMan")).ToDouble(), 80.0);
}

TEST_F(OpeningMillLotsTest, AFailingStatementLeavesTheTablesAsTheyWere)
{
    Entry("C-1", "101", { Taka("M-1") }).SaveNew(Db());
    const QString before = Tables();
    // Row 2 fails after the header and the first line have been written, so there is something to
    // roll back.
    Db().ExecScript(QStringLiteral("CREATE TEMP TRIGGER fail_line BEFORE INSERT ON tbl_ClothTdgOpLotWMMstTrn "
                                   "WHEN NEW.RowNo = 2 BEGIN SELECT RAISE(ABORT, 'line refused'); END;"));
    // Lots other than the stored L1 and M-1, or the save would be refused before it reached the
    // trigger.
    OpeningMillLots fresh
        = Entry("C-2", "101", { Taka("M-5", "1", "0", "0", "L5"), Taka("M-6", "1", "0", "0", "L6") });
    EXPECT_THROW(fresh.SaveNew(Db()), DbError);
    EXPECT_THROW(Entry("C-1", "101", { Taka("M-1"), Taka("M-7") }).Rewrite(Db(), 1), DbError);
    EXPECT_EQ(Tables(), before);
    Db().ExecScript(
        QStringLiteral("DROP TRIGGER fail_line;"
                       "CREATE TEMP TRIGGER fail_delete BEFORE DELETE ON tbl_ClothTdgOpLotWMMstTrn "
                       "BEGIN SELECT RAISE(ABORT, 'delete refused'); END;"));
    // Deleting must be undone as a whole too, with the header still there when its lines cannot
    // go.
    EXPECT_THROW(OpeningMillLots::Delete(Db(), 1), DbError);
    EXPECT_EQ(Tables(), before);
    EXPECT_FALSE(Db().InTransaction());
}

// Two workstations saving at once: distinct serials, and one challan number stored once.
TEST_F(OpeningMillLotsTest, TwoConnectionsSavingAtOnce)
{
    std::atomic<int> refused { 0 };
    auto saver = [&](int from) {
        const Database db = CompanyFiles::OpenCompanyDatabase(Db().Path());
        // A writer waits for the other's lock instead of failing with an error that nothing in the
        // thread catches.
        db.SetBusyTimeout(10000);
        for (int i = 0; i < 20; ++i) {
            // Kept in a variable because the pointers taken from it are used in the statement
            // below. Thread and round make each lot distinct, such as L2-19.
            const QByteArray lot = QString("L%1-%2").arg(from).arg(i).toLatin1();
            // The first round of both threads uses the same challan number, the only clash between
            // them.
            OpeningMillLots e = Entry(i == 0 ? "SAME" : lot.constData(), "101",
                { Taka(lot.constData(), "5", "0", "0", lot.constData()) });
            try {
                e.SaveNew(db);
            } catch (const OpeningMillLots::Refused&) {
                ++refused;
            }
        }
    };
    std::thread a(saver, 1), b(saver, 2);
    a.join();
    b.join();
    EXPECT_EQ(refused, 1);
    // 2 x 20 attempts less the one refused.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_ClothTdgOpLotWMMstMan")).ToInt(), 39);
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(DISTINCT SrNo) FROM tbl_ClothTdgOpLotWMMstMan")).ToInt(),
        39);
    // The last serial equals the number of entries, so the refused save left no gap.
    EXPECT_EQ(OpeningMillLots::Serials(Db()).back(), 39);
}

} // namespace
