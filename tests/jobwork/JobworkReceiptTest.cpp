/*
 * Runs a job worker's receipt against a test company's database and compares its messages and
 * stored rows with worked results. Lots are first sent out through JobworkSendChallan, because a
 * receipt's balance is the pieces sent less the pieces received, kept per job worker and lot
 * number. Receipts are built in memory, edited by a test and then either asked for their messages
 * or written in a transaction. Writing and checking are separate calls: Save goes straight to
 * WriteNew, so a test that wants the rules calls CheckRules or GridMessages itself.
 */
#include "jobwork/JobworkReceipt.h"

#include "DispatchTestData.h"
#include "LotTestData.h"
#include "TestFixtures.h"
#include "TypedTexts.h"
#include "db/ProgramState.h"
#include "jobwork/JobworkSendChallan.h"
#include "platform/Recordset.h"

namespace {

using namespace LotTestData;
using JobworkReceiptLine = JobworkReceipt::Line;

// Holds the helpers that build and store challans and receipts. Parties 401 and 402 act as job
// workers and 501 as the book the charges go to, so the codes in the tests refer to these rows.
class JobworkReceiptTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the master rows below are inserted through Db(). Two
        // items are needed so that the lot list can show which of two send lines supplied its
        // item.
        CompanyTest::SetUp();
        AddParty(Db(), 401, QStringLiteral("RAJ EMBROIDERY"));
        AddParty(Db(), 402, QStringLiteral("SONAL PRINTS"));
        AddParty(Db(), 501, QStringLiteral("JOB WORK CHARGES"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        AddItem(Db(), 2, QStringLiteral("GREY CAMBRIC"));
        DispatchTestData::AddJobType(Db(), 1, QStringLiteral("EMBROIDERY"));
    }
    // A send challan of the job worker: one line per lot, with pieces and rate.
    void Send(int64_t jobworker, std::vector<std::tuple<const char*, const char*, int>> lines,
        const char* rate = "12")
    {
        // The rules are not asked here, which lets a test store a line with an empty lot number.
        // The counter makes the numbers S1, S2 and so on, so challans within one test do not share
        // a number.
        JobworkSendChallan c;
        c.ChallanNo = QStringLiteral("S%1").arg(++sent_);
        c.ChallanDate = QDate(2026, 6, 1);
        c.JobworkCode = QString::number(jobworker);
        c.JobworkName = QStringLiteral("X");
        for (const auto& [lot, pics, item] : lines)
            c.Lines.push_back({ {}, QString::fromLatin1(lot), QString::number(item), {},
                QString::fromLatin1(pics), QStringLiteral("1"), {}, QString::fromLatin1(rate), {} });
        Transaction tx(Db(), Transaction::Kind::Immediate);
        c.WriteNew(Db());
        tx.Commit();
    }
    static JobworkReceiptLine L(const char* lot, const char* pics, const char* rate = "12.50")
    {
        // One text fills both the received and the finished pieces, and the job amount is worked
        // out from it once. A test that later changes a cell leaves the amount as it was: pieces 5
        // at 12.50 stay at 62.50.
        const QString p = QString::fromLatin1(pics), r = QString::fromLatin1(rate);
        return { {}, QString::fromLatin1(lot), QStringLiteral("GREY POPLIN"), {}, p, QStringLiteral("1"),
            QStringLiteral("GREY POPLIN"), p, QStringLiteral("N"), r, JobworkReceipt::JobAmount(p, r),
            QStringLiteral("ok") };
    }
    static JobworkReceipt Receipt(std::vector<JobworkReceiptLine> lines, const char* jobworker = "401")
    {
        // SrNo stays unset, which makes this a new receipt; a test sets it to stand for a stored
        // one. The blanks around the challan number are there to show that it is stored trimmed.
        JobworkReceipt r;
        r.ChallanNo = QStringLiteral(" 25 ");
        r.InvoiceNo = QStringLiteral("25");
        r.InvoiceDate = QDate(2026, 6, 10);
        r.JobworkCode = QString::fromLatin1(jobworker);
        r.JobworkName = QStringLiteral("RAJ EMBROIDERY");
        r.BookCode = QStringLiteral("501");
        r.BookName = QStringLiteral("JOB WORK CHARGES");
        r.Lines = std::move(lines);
        r.CurrentRow = 1;
        return r;
    }
    int64_t Save(JobworkReceipt& r)
    {
        // Commit is reached only when WriteNew returns, so a refused receipt leaves the
        // transaction uncommitted. The returned serial is what the tests use to find the rows
        // again.
        Transaction tx(Db(), Transaction::Kind::Immediate);
        const int64_t s = r.WriteNew(Db());
        tx.Commit();
        return s;
    }
    // GoogleTest builds a new fixture object for each test, so the numbering starts again at S1.
    int sent_ = 0;
};

// The table of typed texts through a receipt line's cells: received pieces, finished pieces and
// rate are the numbers their cells start with, the job amount that number as an amount; one too
// long to store is refused and nothing of the receipt is written.
TEST_F(JobworkReceiptTest, LineCellsAreTheNumbersTheyStartWith)
{
    using TypedTexts::Meaning;
    // Gives each pass its own invoice number, T1, T2 and so on, so that no receipt repeats the
    // number of an earlier one.
    int n = 0;
    for (const TypedTexts::Row& row : TypedTexts::Rows())
        for (const auto& [cell, column, meaning] :
            { std::tuple { &JobworkReceiptLine::RecPics, "RecdGreyMtrs", Meaning::Leading },
                std::tuple { &JobworkReceiptLine::RecFnshPics, "RecdFnshMtrs", Meaning::Leading },
                std::tuple { &JobworkReceiptLine::Rate, "Rate", Meaning::Leading },
                std::tuple { &JobworkReceiptLine::JobAmt, "ItemAmount", Meaning::LeadingAmount } }) {
            JobworkReceipt r = Receipt({ L("100", "5") });
            r.ChallanNo = r.InvoiceNo = QStringLiteral("T") + QString::number(++n);
            // The pointer to member selects the one cell under test; the other cells keep valid
            // values, so the outcome depends on this text alone.
            r.Lines[0].*cell = row.Text;
            const bool amount = meaning == Meaning::LeadingAmount;
            // Save runs inside the lambda as an argument of the query, so the row exists before
            // the SELECT runs and a refusal arises within Outcome. The column is copied by name
            // because C++17 does not let a lambda capture a structured binding directly.
            const QString outcome = TypedTexts::Outcome([&, column = column] {
                const Value v
                    = Db().Scalar(QStringLiteral("SELECT %1 FROM tbl_FnshFromJobworkTrn WHERE SrNo = ?")
                                      .arg(QLatin1String(column)),
                        Save(r));
                // Amounts are stored as scaled whole numbers, so they are read as money; the other
                // columns are compared as plain numbers.
                return amount ? v.ToMoney().ToText() : TypedTexts::Number(v.ToDouble());
            });
            EXPECT_EQ(outcome, TypedTexts::Expected(meaning, row))
                << column << " \"" << qPrintable(row.Text) << '"';
        }
    // Each receipt here has exactly one line, so equal counts show that no refused text left a
    // header without its line.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_FnshFromJobworkMan")).ToInt(),
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_FnshFromJobworkTrn")).ToInt());
}

TEST_F(JobworkReceiptTest, TheBalanceOfALotAsOneTable)
{
    // Lot J1 goes to both job workers with different pieces, so a balance that mixed them up would
    // show. After the receipt of 60, job worker 401 has 100 - 60 = 40 left of J1.
    Send(401, { { "J1", "100", 1 }, { "J2", "30", 2 } });
    Send(402, { { "J1", "500", 1 } });
    JobworkReceipt first = Receipt({ L("J1", "60") });
    first.InvoiceNo = QStringLiteral("24");
    ASSERT_EQ(first.CheckRules(Db()), QStringList());
    Save(first);
    // The one balance: the saved query and the sums agree.
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral(
                      "SELECT JobworkCode, JobworkLotNo, TotJobworkLotNoWiseBalGreyMtrs FROM qry_BalGreyMtrs "
                      "ORDER BY JobworkCode, JobworkLotNo")),
        (QStringList { "401|J1|40", "401|J2|30", "402|J1|500" }));

    const QString over = JobworkReceipt::OverBalance + QStringLiteral("  Row No. = ");
    struct Case {
        const char* What;
        std::vector<JobworkReceiptLine> Lines;
        QStringList Expected;
        bool Stored = false; // the receipt of 60 changed
    };
    // Lines of one lot are added up without regard to case, and the message falls on the row that
    // passes the balance: 30 fits into 40, 30 + 20 = 50 does not, so row 2 is named. For the
    // stored receipt its own 60 is given back first, so 40 + 60 = 100 passes and 101 is refused.
    const Case cases[] = {
        { "40 of what is left", { L("J1", "40") }, {} },
        { "41", { L("J1", "41") }, { over + "1" } },
        { "30 and 20 against 40", { L("J1", "30"), L("j1", "20") }, { over + "2" } },
        { "another lot, its own balance", { L("J2", "30"), L("J1", "40") }, {} },
        { "the other job worker's 500 do not count", { L("J1", "45") }, { over + "1" } },
        { "a lot never sent to him", { L("J9", "1") }, { over + "1" } },
        { "the stored 60 raised to 100", { L("J1", "100") }, {}, true },
        { "to 101", { L("J1", "101") }, { over + "1" }, true },
        { "with a new line of another lot", { L("J1", "60"), L("J2", "31") }, { over + "2" }, true },
    };
    for (const Case& k : cases) {
        JobworkReceipt r = Receipt(k.Lines);
        if (k.Stored)
            r.SrNo = QStringLiteral("1");
        // Row 0 points at no line, as rows count from 1. The lines J1 and j1 then give the balance
        // message alone.
        r.CurrentRow = 0;
        EXPECT_EQ(r.GridMessages(Db()), k.Expected) << k.What;
    }
}

TEST_F(JobworkReceiptTest, RulesInTheirOrder)
{
    // Both job workers get the lot, so that switching the receipt to 402 tests the invoice number
    // and does not run into a missing balance.
    Send(401, { { "J1", "100", 1 } });
    Send(402, { { "J1", "100", 1 } });
    JobworkReceipt stored = Receipt({ L("J1", "10") });
    Save(stored);
    EXPECT_EQ(
        JobworkReceipt::JobAmount(QStringLiteral("25"), QStringLiteral("12.50")), QStringLiteral("312.50"));
    EXPECT_EQ(
        JobworkReceipt::JobAmount(QStringLiteral("10"), QStringLiteral("12.5")), QStringLiteral("125.00"));
    struct Case {
        const char* What;
        std::function<void(JobworkReceipt&)> Edit;
        QStringList Expected;
    };
    // Header messages wait until the lines pass: the case with faulty lines also clears the
    // invoice number, yet only line messages are expected. A blank invoice number counts as empty.
    // An invoice number clashes only within the same job worker and not with the receipt's own
    // serial.
    const Case cases[] = {
        { "the same invoice of the same job worker", [](JobworkReceipt&) {},
            { "This Invoice No. Already Exists For This Jobwork..." } },
        { "of another job worker", [](JobworkReceipt& r) { r.JobworkCode = "402"; }, {} },
        { "the receipt itself", [](JobworkReceipt& r) { r.SrNo = "1"; }, {} },
        { "empty header",
            [](JobworkReceipt& r) {
                r.InvoiceNo = " ";
                r.JobworkName.clear();
                r.BookName.clear();
                r.Lines[0].JobAmt = "0.00";
            },
            { "Invoice No. Not Entered...", "Jobwork Not Entered...", "Book Name Not Entered...",
                "Total Invoice Amount Cannot Be Zero..." } },
        { "lines first",
            [](JobworkReceipt& r) {
                r.Lines = { L("", "5"), L("J1", "0") };
                r.Lines[1].FnshItemName.clear();
                r.InvoiceNo.clear();
            },
            { "Jobwork Lot No. Not Entered...  Row No. = 1", "Finished Item Not Entered...  Row No. = 2",
                "Received Finished Mtrs Not Entered...  Row No. = 2" } },
        { "the current lot on another line",
            [](JobworkReceipt& r) {
                r.InvoiceNo = "26";
                r.Lines = { L("J1", "1"), L("J1", "1"), L("J1", "1") };
                r.CurrentRow = 2;
            },
            { "This Jobwork Lot No. Already Exists (In the Grid)...",
                "This Jobwork Lot No. Already Exists (In the Grid)..." } },
    };
    for (const Case& k : cases) {
        // Starts from the invoice number and job worker already stored, which is why the first
        // case clashes without an edit.
        JobworkReceipt r = Receipt({ L("J1", "10") });
        k.Edit(r);
        EXPECT_EQ(r.CheckRules(Db()), k.Expected) << k.What;
    }
    // No lot on the first line: the header says so once the lines pass.
    JobworkReceipt none = Receipt({});
    none.InvoiceNo = QStringLiteral("27");
    EXPECT_EQ(none.CheckRules(Db()),
        (QStringList { "Total Invoice Amount Cannot Be Zero...", "Transactions Not Entered..." }));
}

TEST_F(JobworkReceiptTest, StoredAsShownAndTheNewDefaults)
{
    // With no receipt stored there is no book to propose, and Dtls falls back to "N".
    EXPECT_EQ(JobworkReceipt::Proposed(Db()).BookName, QString());
    EXPECT_EQ(JobworkReceipt::Proposed(Db()).Dtls, QStringLiteral("N"));
    Send(401, { { "J1", "100", 1 } });
    // J2 was not sent to this job worker, yet WriteNew stores the line, since the balance is a
    // matter for the rules. Its balance therefore loads as empty further down.
    JobworkReceipt r = Receipt({ L("J1", "25"), L("J2", "10", "12.5") });
    r.Lines[1].Dtls = QStringLiteral("Y");
    r.AddLessNarration = QStringLiteral(" freight ");
    EXPECT_EQ(Save(r), 1);
    // Amounts are held times 10,000: 25 x 12.50 = 312.50 and 10 x 12.5 = 125.00 make 437.50,
    // stored as 4375000. The invoice number's sortable form is 50 characters long.
    EXPECT_EQ(
        QueryRows(Db(),
            QStringLiteral("SELECT ChallanNo, substr(EffectiveChallanNo, 47), length(EffectiveInvoiceNo), "
                           "InvoiceNo, JobworkCode, BookCode, TotalRecdGreyMtrs, TotalRecdFnshMtrs, "
                           "TotalItemAmt, AddLessNarration, AddLess, InvoiceAmt, InvAmtInWords "
                           "FROM tbl_FnshFromJobworkMan"))
            .join(u'\n')
            .toStdString(),
        "25|0025|50|25|401|501|35|35|4375000|freight|0|4375000|Rupees Four Hundred Thirty Seven And Fifty "
        "Paisa Only");
    // StockBalanceMtrs is 35 on both lines, the receipt's total of 25 and 10, and not the line's
    // own pieces.
    EXPECT_EQ(QueryRows(Db(),
                  QStringLiteral(
                      "SELECT RowNo, JobworkLotNo, RecdGreyMtrs, FnshItemCode, RecdFnshMtrs, LumpDetails, "
                      "Rate, ItemAmount, StockBalanceMtrs FROM tbl_FnshFromJobworkTrn ORDER BY RowNo")),
        (QStringList { "1|J1|25|1|25|N|12.5|3125000|35", "2|J2|10|1|10|Y|12.5|1250000|35" }));
    const JobworkReceipt::Defaults d = JobworkReceipt::Proposed(Db());
    EXPECT_EQ(d.BookCode + u'|' + d.BookName + u'|' + d.Dtls, QStringLiteral("501|JOB WORK CHARGES|Y"));

    // The item gone: the line shows with the lot's balance, and an update keeps it.
    Db().Execute(QStringLiteral("DELETE FROM tbl_ItemMaster"));
    auto loaded = JobworkReceipt::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Lines.size(), 2u);
    // The balance shown is what remains after the receipt's own pieces, 100 - 25 = 75. The
    // finished item's name is empty because its master row has gone.
    EXPECT_EQ(
        QStringList({ loaded->Lines[0].LotNo, loaded->Lines[0].BalPics, loaded->Lines[0].RecPics,
                        loaded->Lines[0].FnshItemName, loaded->Lines[0].JobAmt, loaded->Lines[1].BalPics })
            .join(u'|'),
        QStringLiteral("J1|75.00|25.00||312.50|"));
    EXPECT_EQ(loaded->BookName, QStringLiteral("JOB WORK CHARGES"));
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        loaded->WriteUpdate(Db(), 1);
        tx.Commit();
    }
    // The item code survives the update although the name could not be loaded, so saving an old
    // receipt does not lose its item.
    EXPECT_EQ(
        QueryRows(Db(), QStringLiteral("SELECT RowNo, FnshItemCode, ItemAmount FROM tbl_FnshFromJobworkTrn")),
        (QStringList { "1|1|3125000", "2|1|1250000" }));
    {
        // The delete and the update share one transaction, so the update already sees the receipt
        // gone and must throw instead of writing it anew.
        Transaction tx(Db(), Transaction::Kind::Immediate);
        JobworkReceipt::WriteDelete(Db(), 1);
        EXPECT_THROW(loaded->WriteUpdate(Db(), 1), RecordChangedError);
    }
}

TEST_F(JobworkReceiptTest, TheJobWorkersLotList)
{
    // J1 is sent twice, 100 and then 20 with another item and rate, to show that pieces add up
    // while item and rate come from the later line. The line without a lot number must not appear
    // in the list.
    Send(401, { { "J1", "100", 1 }, { "J2", "30", 1 }, { "", "5", 1 } }, "8");
    Send(401, { { "J1", "20", 2 } }, "9");
    Send(402, { { "J3", "50", 1 } });
    JobworkReceipt back = Receipt({ L("J2", "30") });
    Save(back);
    // Reads the table that FillLotList fills, so it shows the result of the latest fill.
    auto list = [this] {
        return QueryRows(Db(),
            QStringLiteral("SELECT JobworkLotNo, ItemCode, Grey, BalGreyMts, Rate FROM "
                           "tbl_TempTotSentLotToJobworkWithBalGreyMtrs ORDER BY JobworkLotNo"));
    };
    // The item and rate of the latest send line, the balance as a whole number.
    JobworkReceipt::FillLotList(Db(), QStringLiteral("401"));
    EXPECT_EQ(list(), QStringList { "J1|2|GREY CAMBRIC|120|9" });
    // A job worker without balances: an empty list.
    JobworkReceipt::FillLotList(Db(), QStringLiteral("501"));
    // The rows of 401 from the fill before are gone too, so a fill replaces the list and does not
    // add to it.
    EXPECT_EQ(list(), QStringList());
    // A stored receipt's list: what a line of it may take, its own pieces given back, so that a
    // lot it received whole is listed; another receipt's pieces stay taken. It showed the balance
    // left after its own pieces (J2 missing, J1 at 100).
    JobworkReceipt more = Receipt({ L("J1", "20") });
    more.InvoiceNo = QStringLiteral("26");
    // The serial matters here, because the fills below name receipts 1 and 2 as the ones whose
    // pieces are given back.
    ASSERT_EQ(Save(more), 2);
    JobworkReceipt::FillLotList(Db(), QStringLiteral("401"), 1);
    EXPECT_EQ(list(), (QStringList { "J1|2|GREY CAMBRIC|100|9", "J2|1|GREY POPLIN|30|8" }));
    JobworkReceipt::FillLotList(Db(), QStringLiteral("401"), 2);
    // Receipt 2 gets back its own 20 of J1, 100 + 20 = 120. J2 stays away, as receipt 1 took all
    // 30.
    EXPECT_EQ(list(), QStringList { "J1|2|GREY CAMBRIC|120|9" });
}

// Pieces received are never below 0: the grey pieces taken back nor the finished ones, nor the
// job amount they make.
TEST_F(JobworkReceiptTest, NegativeReceivedPiecesAreRefused)
{
    Send(401, { { "J1", "100", 1 } });
    // The helper puts -5 into both piece cells and works out the amount from it, hence three
    // messages for one line.
    JobworkReceipt r = Receipt({ L("J1", "-5") });
    r.CurrentRow = 0;
    EXPECT_EQ(r.GridMessages(Db()),
        (QStringList { "RecPics Cannot Be Negative...  Row No. = 1",
            "RecFnshPics Cannot Be Negative...  Row No. = 1", "JobAmt Cannot Be Negative...  Row No. = 1" }));
    // A fresh line restores a positive amount; only the finished pieces are then made negative, so
    // a single message is left.
    r.Lines[0] = L("J1", "5");
    r.Lines[0].RecFnshPics = QStringLiteral("-4");
    EXPECT_EQ(r.GridMessages(Db()), QStringList { "RecFnshPics Cannot Be Negative...  Row No. = 1" });
}

} // namespace
