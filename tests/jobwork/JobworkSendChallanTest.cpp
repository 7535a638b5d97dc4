/*
 * Runs a challan of goods sent to a job worker against a test company's database: the proposed
 * next number, the order of the messages, what is stored and loaded, and what receipts forbid
 * afterwards. Challans are built in memory, edited and either checked or written; a stored one is
 * loaded again before it is changed. Receipts are inserted directly as rows, since only the pieces
 * they take back matter. Once a lot has been received, the guards compare the edited challan with
 * those receipts, so a test must save the challan and add the receipt before it expects a lock.
 */
#include "jobwork/JobworkSendChallan.h"

#include "DispatchTestData.h"
#include "LotTestData.h"
#include "TestFixtures.h"
#include "TypedTexts.h"
#include "platform/Recordset.h"

namespace {

using namespace LotTestData;
using JobworkSendChallanLine = JobworkSendChallan::Line;

// Helpers for building, storing and receiving against challans. Item 1 and job type 1 exist as
// masters so that lines show names until a test deletes those rows.
class JobworkSendChallanTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddParty(Db(), 401, QStringLiteral("RAJ EMBROIDERY"));
        AddParty(Db(), 402, QStringLiteral("SONAL PRINTS"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        DispatchTestData::AddJobType(Db(), 1, QStringLiteral("EMBROIDERY"));
    }
    static JobworkSendChallanLine L(const char* lot, const char* pics, const char* rate = "12")
    {
        // Positional values, so their order must follow the fields of the challan's line. The
        // codes and names are both filled; the rules look at the codes.
        return { QString(), QString::fromLatin1(lot), QStringLiteral("1"), QStringLiteral("GREY POPLIN"),
            QString::fromLatin1(pics), QStringLiteral("1"), QStringLiteral("EMBROIDERY"),
            QString::fromLatin1(rate), QStringLiteral("urgent") };
    }
    static JobworkSendChallan Challan(
        std::vector<JobworkSendChallanLine> lines, const char* jobworker = "401")
    {
        // The number carries blanks to show that it is compared and stored trimmed. TotalPcs is
        // typed by the user and independent of the lines' sum, so 4 is valid whatever the lines
        // hold.
        JobworkSendChallan c;
        c.ChallanNo = QStringLiteral(" 12 ");
        c.ChallanDate = QDate(2026, 6, 10);
        c.JobworkCode = QString::fromLatin1(jobworker);
        c.JobworkName = QStringLiteral("RAJ EMBROIDERY");
        c.TotalPcs = QStringLiteral("4");
        c.Lines = std::move(lines);
        return c;
    }
    int64_t Save(JobworkSendChallan& c)
    {
        // Writes without asking CheckRules, so the tests decide for themselves when the rules
        // apply.
        Transaction tx(Db(), Transaction::Kind::Immediate);
        const int64_t s = c.WriteNew(Db());
        tx.Commit();
        return s;
    }
    // A receipt of the job worker taking grey pieces back of a lot.
    void Receive(int64_t srNo, int64_t jobworker, const char* lot, double grey)
    {
        // The job worker stands only in the header and the lot only in the line, so both rows are
        // needed before a receipt counts against a job worker's lot.
        Db().Execute(QStringLiteral("INSERT INTO tbl_FnshFromJobworkMan (SrNo, InvoiceNo, JobworkCode) "
                                    "VALUES (?, ?, ?)"),
            srNo, QStringLiteral("J%1").arg(srNo), jobworker);
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_FnshFromJobworkTrn (SrNo, RowNo, JobworkLotNo, RecdGreyMtrs) "
                           "VALUES (?, 1, ?, ?)"),
            srNo, QString::fromLatin1(lot), grey);
    }
};

TEST_F(JobworkSendChallanTest, NewProposesFromTheLatestChallan)
{
    // Without any challan there is nothing to propose from, and the result is empty.
    EXPECT_FALSE(JobworkSendChallan::Proposed(Db()));
    struct Case {
        const char* Number;
        bool Single, TakaNo, DesignNo;
        const char* Proposed;
    };
    // The order counts, because each case is proposed from the challan saved just before. After
    // "A1", which starts with no number, the next is 1 and not 13, so the latest challan decides
    // and not the highest number. "0077" is followed by 78, without its zeros.
    const Case cases[] = {
        { "12", true, false, true, "13" },
        { "A1", false, true, false, "1" },
        { "0077", false, true, true, "78" },
    };
    for (const Case& k : cases) {
        JobworkSendChallan c = Challan({ L("J1", "5") });
        c.ChallanNo = QString::fromLatin1(k.Number);
        c.SingleLot = k.Single;
        c.PrintTakaNo = k.TakaNo;
        c.PrintDesignNo = k.DesignNo;
        Save(c);
        const auto p = JobworkSendChallan::Proposed(Db());
        ASSERT_TRUE(p) << k.Number;
        EXPECT_EQ(p->ChallanNo, QString::fromLatin1(k.Proposed)) << k.Number;
        EXPECT_EQ(p->SingleLot, k.Single) << k.Number;
        EXPECT_EQ(p->PrintTakaNo, k.TakaNo) << k.Number;
        EXPECT_EQ(p->PrintDesignNo, k.DesignNo) << k.Number;
    }
    // A flag never stored counts as "NO".
    Db().Execute(QStringLiteral("UPDATE tbl_SentToJobworkMan SET PrintTakaNo = NULL, PrintDesignNo = NULL"));
    // The last case stored this flag as set, so the false here comes from the NULL.
    EXPECT_FALSE(JobworkSendChallan::Proposed(Db())->PrintTakaNo);
}

TEST_F(JobworkSendChallanTest, RulesLinesFirstThenTheHeader)
{
    JobworkSendChallan stored = Challan({ L("J1", "5") });
    stored.ChallanNo = QStringLiteral("12");
    Save(stored);
    struct Case {
        const char* What;
        std::function<void(JobworkSendChallan&)> Edit;
        QStringList Expected;
    };
    // Lines are checked before the header, row by row, with pieces, lot, item and job type in that
    // order within a row. Unlike on a receipt, the same lot may stand on two lines.
    const Case cases[] = {
        { "whole", [](JobworkSendChallan&) {}, { "This Challan No. Already Exists..." } },
        { "the same lot twice",
            [](JobworkSendChallan& c) {
                c.ChallanNo = "13";
                c.Lines.push_back(L("J1", "3"));
            },
            {} },
        { "no job worker, same number",
            [](JobworkSendChallan& c) {
                c.JobworkName.clear();
                c.ChallanNo = "12";
            },
            { "Jobwork Name Not Entered...", "This Challan No. Already Exists..." } },
        { "lines",
            [](JobworkSendChallan& c) {
                // The cleared name gives no message here, as the header is looked at only once the
                // lines pass. Pieces of 0.4 round to 0 and count as not entered, and a lot number
                // of blanks counts as empty.
                c.JobworkName.clear();
                c.Lines = { L("J1", "0"), L("", "0.4"), L(" ", ""), L("J4", "2") };
                c.Lines[3].ItemCode.clear();
                // A job type code of 0 is treated like a missing one.
                c.Lines[3].JobTypeCode = QStringLiteral("0");
            },
            { "Pics Not Entered...  Row No. = 1", "Pics Not Entered...  Row No. = 2",
                "Jobwork Lot No. Not Entered...  Row No. = 2", "Pics Not Entered...  Row No. = 3",
                "Jobwork Lot No. Not Entered...  Row No. = 3", "Item Not Entered...  Row No. = 4",
                "Job Type Not Entered...  Row No. = 4" } },
        { "an empty number passes", [](JobworkSendChallan& c) { c.ChallanNo = "  "; }, {} },
        // It was stored wrapped round into another number.
        { "a total too long to store",
            [](JobworkSendChallan& c) {
                c.ChallanNo = "13";
                c.TotalPcs = QStringLiteral("99999999999999999999");
            },
            { "Total Pcs Cannot Have More Than 18 Digits..." } },
    };
    for (const Case& k : cases) {
        // A new challan has no serial, so even the unedited case clashes with the stored number
        // 12.
        JobworkSendChallan c = Challan({ L("J1", "5") });
        k.Edit(c);
        EXPECT_EQ(c.CheckRules(Db()), k.Expected) << k.What;
    }
    // The stored challan itself does not clash with its own number.
    auto again = JobworkSendChallan::Load(Db(), 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->CheckRules(Db()), QStringList());
}

TEST_F(JobworkSendChallanTest, StoredAsShownWithLinesWhoseMastersHaveGone)
{
    // Pieces and rate are rounded to whole numbers when stored: 12.6 becomes 13 and 7.5 becomes 8.
    JobworkSendChallan c = Challan({ L(" J1 ", "12.6", "7.5"), L("J2", "3") });
    c.SingleLot = false;
    c.PrintTakaNo = true;
    c.TotalPcs = QStringLiteral("40");
    c.Remarks = QStringLiteral(" by tempo ");
    // The total already uses the rounded pieces, 13 + 3 = 16, and not 15.6.
    EXPECT_EQ(c.TotalPieces(), QStringLiteral("16.00"));
    EXPECT_EQ(Save(c), 1);
    // TotalPcs keeps the typed 40 while TotalMtrs holds the 16 summed from the lines. The sortable
    // form of the number is padded with zeros to 50 characters, and the flags are stored as words.
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral(
                      "SELECT SrNo, ChallanNo, length(EffectiveChallanNo), substr(EffectiveChallanNo, 45), "
                      "JobworkCode, ItemCode, Remarks, TotalPcs, TotalMtrs, SingleMultipleLots, "
                      "PrintTakaNo, PrintDesignNo FROM tbl_SentToJobworkMan")),
        QStringList { "1|12|50|000012|401|0|by tempo|40|16|MultipleLot|YES|NO" });
    // The one lot number typed is written to both OurLotNo and JobworkLotNo, without its blanks.
    EXPECT_EQ(
        QueryRows(Db(),
            QStringLiteral("SELECT RowNo, TakaNo, ItemCode, Mtrs, JobTypeCode, OurLotNo, JobworkLotNo, Rate, "
                           "Remarks FROM tbl_SentToJobworkTrn ORDER BY RowNo")),
        (QStringList { "1||1|13|1|J1|J1|8|urgent", "2||1|3|1|J2|J2|12|urgent" }));

    // Item and job type deleted: the lines still show and an update keeps them.
    Db().Execute(QStringLiteral("DELETE FROM tbl_ItemMaster"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1StyleMaster"));
    auto loaded = JobworkSendChallan::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Lines.size(), 2u);
    EXPECT_EQ(loaded->Lines[0].Pics, QStringLiteral("13"));
    // Only the name is lost with the master row; the line itself must still load, or an update
    // would drop it.
    EXPECT_EQ(loaded->Lines[0].ItemName, QString());
    EXPECT_FALSE(loaded->SingleLot);
    EXPECT_TRUE(loaded->PrintTakaNo);
    EXPECT_EQ(loaded->JobworkName, QStringLiteral("RAJ EMBROIDERY"));
    // The rules go by the codes, so lines whose names can no longer be found still pass.
    EXPECT_EQ(loaded->CheckRules(Db()), QStringList());
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        loaded->WriteUpdate(Db(), 1);
        tx.Commit();
    }
    // Codes and pieces come through the update unchanged, although both masters are empty.
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT RowNo, ItemCode, JobTypeCode, Mtrs FROM tbl_SentToJobworkTrn")),
        (QStringList { "1|1|1|13", "2|1|1|3" }));

    // Deleted at another workstation meanwhile: the update does not bring it back.
    {
        // Delete and update run in one transaction, so the update finds no challan and must throw.
        Transaction tx(Db(), Transaction::Kind::Immediate);
        JobworkSendChallan::WriteDelete(Db(), 1);
        EXPECT_THROW(loaded->WriteUpdate(Db(), 1), RecordChangedError);
    }
}

// The table of typed texts through the challan's numbers: pieces, rate and the header's total
// pieces are whole numbers, the number their text starts with rounded ("#0"); one too long to
// store is refused and nothing of the challan is written.
TEST_F(JobworkSendChallanTest, TypedNumbersAreTheWholeNumbersTheyStartWith)
{
    using TypedTexts::Meaning;
    int n = 0;
    for (const TypedTexts::Row& row : TypedTexts::Rows())
        for (const auto& [table, column] :
            { std::pair { "tbl_SentToJobworkTrn", "Mtrs" }, std::pair { "tbl_SentToJobworkTrn", "Rate" },
                std::pair { "tbl_SentToJobworkMan", "TotalPcs" } }) {
            JobworkSendChallan c = Challan({ L("J1", "5") });
            c.ChallanNo = QStringLiteral("T") + QString::number(++n);
            // The column chooses the field to fill. The conditional below yields a reference to
            // that field, so the assignment changes the challan itself and not a copy.
            const QString col = QLatin1String(column);
            (col == QStringLiteral("Mtrs")          ? c.Lines[0].Pics
                    : col == QStringLiteral("Rate") ? c.Lines[0].Rate
                                                    : c.TotalPcs)
                = row.Text;
            // The table name is copied into the lambda because C++17 cannot capture a structured
            // binding directly. Save is an argument of the query, so the challan is written before
            // its value is read.
            const QString outcome = TypedTexts::Outcome([&, table = table] {
                return TypedTexts::Number(
                    Db().Scalar(
                            QStringLiteral("SELECT %1 FROM %2 WHERE SrNo = ?").arg(col, QLatin1String(table)),
                            Save(c))
                        .ToDouble());
            });
            EXPECT_EQ(outcome, TypedTexts::Expected(Meaning::Whole, row))
                << column << " \"" << qPrintable(row.Text) << '"';
        }
    // Looks for headers without lines, which a refusal in the middle of writing would leave
    // behind.
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral("SELECT count(*) FROM tbl_SentToJobworkMan m WHERE NOT EXISTS "
                                 "(SELECT 1 FROM tbl_SentToJobworkTrn t WHERE t.SrNo = m.SrNo)")),
        QStringList { "0" });
}

// What the job worker's receipts took back of a lot stays sent to him.
TEST_F(JobworkSendChallanTest, ReceivedLotsHoldTheChallan)
{
    // Both job workers get J1, so the checks below can tell a guard that goes by lot alone from
    // one that also looks at the job worker.
    JobworkSendChallan first = Challan({ L("J1", "100"), L("J2", "10") });
    Save(first);
    JobworkSendChallan other = Challan({ L("J1", "30") }, "402");
    other.ChallanNo = QStringLiteral("13");
    Save(other);
    // Nothing has been received yet, so the challan may be deleted; the same call is held once the
    // 60 have come back.
    EXPECT_EQ(JobworkSendChallan::DeleteGuard(Db(), 1), QString());
    Receive(1, 401, "J1", 60);
    // Any receipt naming a lot of the challan holds it, whoever received it.
    EXPECT_EQ(JobworkSendChallan::DeleteGuard(Db(), 1), JobworkSendChallan::Received);
    EXPECT_EQ(JobworkSendChallan::DeleteGuard(Db(), 2), JobworkSendChallan::Received);
    // Lots match without regard to case or surrounding blanks, and one received lot in the list is
    // enough.
    EXPECT_TRUE(JobworkSendChallan::AnyReceived(Db(), { QStringLiteral("J2"), QStringLiteral("j1 ") }));
    // J2 has no receipt, and an empty lot number matches nothing.
    EXPECT_FALSE(JobworkSendChallan::AnyReceived(Db(), { QStringLiteral("J2"), QString() }));

    const QString lock = JobworkSendChallan::Received + QStringLiteral("  Row No. = ");
    struct Case {
        const char* What;
        std::function<void(JobworkSendChallan&)> Edit;
        QStringList Expected;
    };
    // The challan must still cover the 60 received: 50 is refused, exactly 60 passes, and 20 + 40
    // on two lines passes because the lot's lines are added up without regard to case. Renaming
    // the lot, removing its line or changing the job worker leaves nothing to cover the 60. J2 was
    // not received and may shrink freely.
    const Case cases[] = {
        { "100 to 50 with 60 received", [](JobworkSendChallan& c) { c.Lines[0].Pics = "50"; },
            { lock + "1" } },
        { "100 to 60", [](JobworkSendChallan& c) { c.Lines[0].Pics = "60"; }, {} },
        { "two lines of the lot make 60",
            [](JobworkSendChallan& c) {
                c.Lines[0].Pics = "20";
                c.Lines.push_back(L("j1", "40"));
            },
            {} },
        { "the lot changed", [](JobworkSendChallan& c) { c.Lines[0].LotNo = "J9"; }, { lock + "1" } },
        { "the lot's line removed", [](JobworkSendChallan& c) { c.Lines.erase(c.Lines.begin()); },
            { lock + "1" } },
        { "another job worker", [](JobworkSendChallan& c) { c.JobworkCode = "402"; }, { lock + "1" } },
        { "other lines free", [](JobworkSendChallan& c) { c.Lines[1].Pics = "1"; }, {} },
    };
    for (const Case& k : cases) {
        // Loaded anew for each case and not written back, so one edit does not carry over into the
        // next.
        auto c = JobworkSendChallan::Load(Db(), 1);
        ASSERT_TRUE(c);
        k.Edit(*c);
        EXPECT_EQ(c->CheckRules(Db()), k.Expected) << k.What;
    }
    // The other job worker's challan of the same lot number is his own: he received nothing.
    auto c = JobworkSendChallan::Load(Db(), 2);
    // Lowering 30 to 1 is allowed although deleting this same challan is held: the update guard
    // counts receipts per job worker, the delete guard goes by the lot number alone.
    c->Lines[0].Pics = QStringLiteral("1");
    EXPECT_EQ(c->UpdateGuard(Db()), QStringList());
    // A new challan sends more and is never held.
    JobworkSendChallan fresh = Challan({ L("J1", "1") });
    // Numbers 12 and 13 are taken, so 14 keeps the clash message out of the result. One piece of
    // J1 is less than the 60 received, but a new challan is not measured against them.
    fresh.ChallanNo = QStringLiteral("14");
    EXPECT_EQ(fresh.CheckRules(Db()), QStringList());
}

// Pieces sent and the typed total are never below 0.
TEST_F(JobworkSendChallanTest, NegativePiecesOrTotalAreRefused)
{
    // A negative number gets its own message and is not also reported as not entered.
    JobworkSendChallan c = Challan({ L("J1", "-5"), L("J2", "3") });
    EXPECT_EQ(c.CheckRules(Db()), QStringList { "Pics Cannot Be Negative...  Row No. = 1" });
    // The line has to be valid first, because the total belongs to the header, which is checked
    // after the lines.
    c.Lines[0].Pics = QStringLiteral("5");
    c.TotalPcs = QStringLiteral("-8");
    EXPECT_EQ(c.CheckRules(Db()), QStringList { "Total Pcs Cannot Be Negative..." });
    c.TotalPcs = QStringLiteral("8");
    EXPECT_EQ(c.CheckRules(Db()), QStringList());
}

} // namespace
