/*
 * Covers billing a receipt without windows. ReceiptBilling::BillFrom turns a lot receipt or
 * job-work receipt into the contents of a purchase bill, and ReceiptBillTestData::Save writes that
 * bill and runs its SaveStep in the same transaction, which makes the receipt's BillSrNo name the
 * bill. The receipt has to be stored before its bill is saved, because that step looks for it in
 * the database. The tests then read the link and the row counts back from the tables. The last
 * test does the same work in a separate process, killed part way, and inspects the company it
 * leaves behind.
 */
#include "jobwork/ReceiptBilling.h"
#include "common/NumberText.h"

#include "DispatchTestData.h"
#include "KillServer.h"
#include "LotTestData.h"
#include "ReceiptBillTestData.h"
#include "TestFixtures.h"
#include "TestFolders.h"
#include "jobwork/JobworkReceipt.h"
#include "jobwork/LotReceipt.h"
#include "platform/Recordset.h"

#include <QFile>
#include <QProcess>
#include <random>

namespace {

using namespace LotTestData;
using R = ReceiptBilling::Receipt;
// Stands in for the expense account a user would pick. Save uses it only when the made bill has
// book 0, as a lot receipt's bill does, so it must be one of the parties added in SetUp.
constexpr int64_t Expenses = 601;

// The tests count on the first receipt of each kind getting serial 1, and pass that 1 to Refusal,
// BillOf and the receipts' own write methods.
class ReceiptBillingTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the rows below are written through Db().
        CompanyTest::SetUp();
        AddParty(Db(), 201, QStringLiteral("SHREE PROCESSORS"));
        AddParty(Db(), 401, QStringLiteral("RAJ EMBROIDERY"));
        AddParty(Db(), 501, QStringLiteral("JOB WORK CHARGES"));
        AddParty(Db(), Expenses, QStringLiteral("PROCESS CHARGES"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        AddItem(Db(), 2, QStringLiteral("WHITE POPLIN"));
    }
    // The shared helper commits its own transaction, so the receipt is already stored when this
    // returns; the returned copy can be changed without touching the stored one.
    LotReceipt StoredLotReceipt(std::vector<std::pair<const char*, const char*>> lines)
    {
        return ReceiptBillTestData::StoredLotReceipt(Db(), std::move(lines));
    }
    // A stored job-work receipt of job worker 401 to book 501: (lot, finished item, pieces, rate).
    JobworkReceipt StoredJobworkReceipt(
        std::vector<std::tuple<const char*, int, const char*, const char*>> lines)
    {
        JobworkReceipt r;
        r.ChallanNo = QStringLiteral("25");
        r.InvoiceNo = QStringLiteral("J-25");
        r.InvoiceDate = QDate(2026, 6, 12);
        r.JobworkCode = QStringLiteral("401");
        r.JobworkName = QStringLiteral("RAJ EMBROIDERY");
        r.BookCode = QStringLiteral("501");
        r.BookName = QStringLiteral("JOB WORK CHARGES");
        for (const auto& [lot, item, pics, rate] : lines) {
            const QString p = QString::fromLatin1(pics), rt = QString::fromLatin1(rate);
            // The braces fill the line's fields by position, so their order must follow the
            // struct. The pieces go in twice, as received and as finished, and the amount is
            // worked out from the same two texts: "10" at "12.5" gives 125.00.
            r.Lines.push_back(
                { {}, QString::fromLatin1(lot), QStringLiteral("GREY POPLIN"), {}, p, QString::number(item),
                    item == 1 ? QStringLiteral("GREY POPLIN") : QStringLiteral("WHITE POPLIN"), p,
                    QStringLiteral("N"), rt, JobworkReceipt::JobAmount(p, rt), {} });
        }
        Transaction tx(Db(), Transaction::Kind::Immediate);
        r.WriteNew(Db());
        tx.Commit();
        return r;
    }
    // Joins each line's fields into one text so that a whole bill is compared at once and a
    // failure shows every field. "1|GREY POPLIN|L1|0|0|10|12.5|125.00|1" is item 1, its name, the
    // lot as description, no pieces or weight, quantity 10, rate, amount and row number.
    static QStringList LinesOf(const PurchaseBill::MadeBill& b)
    {
        QStringList out;
        for (const PurchaseBill::Line& l : b.Lines)
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(l.ItemCode)
                       .arg(l.ItemName, l.Description)
                       .arg(l.Pieces)
                       .arg(l.ItmWt)
                       .arg(l.Quantity)
                       .arg(l.Rate)
                       .arg(l.Amount.Format(2))
                       .arg(l.RowNo);
        return out;
    }
    // NULL comes back as "none", so an unbilled receipt and a billed one are both compared as
    // plain text. The table name is put into the statement because SQL cannot bind it; the serial
    // is bound.
    QString BillSrNo(const char* table, int64_t srNo = 1)
    {
        return Db()
            .Scalar(QStringLiteral("SELECT coalesce(BillSrNo, 'none') FROM %1 WHERE SrNo = ?")
                        .arg(QString::fromLatin1(table)),
                srNo)
            .ToText();
    }
    // Counts bills, their lines and their ledger rows as one text: two bills of one line each give
    // "2/2/4", as each bill posts two ledger rows. Equal texts before and after a refused save
    // show that no rows were added or lost; the contents are not compared.
    QStringList BillRows()
    {
        return QueryRows(Db(),
            QStringLiteral(
                "SELECT (SELECT count(*) FROM tbl_PurMan) || '/' || (SELECT count(*) FROM tbl_PurTrn "
                "WHERE Type = 'GPR') || '/' || (SELECT count(*) FROM tbl_TrnMan WHERE Type = 'GPR')"));
    }
};

TEST_F(ReceiptBillingTest, ALotReceiptGivesABillWithALinePerReceiptLine)
{
    // The quantity is the finished pieces and the rate 12.50, so 7.5 pieces give 93.75. Rows are
    // numbered from 1 in the receipt's order.
    const LotReceipt r = StoredLotReceipt({ { "L1", "10" }, { "L2", "4" }, { "L3", "7.5" } });
    const PurchaseBill::MadeBill b = ReceiptBilling::BillFrom(r);
    EXPECT_EQ(b.BillNo, QStringLiteral("INV-7"));
    EXPECT_EQ(b.BillDate, QDate(2026, 6, 10));
    EXPECT_EQ(b.PartyCode, 201);
    EXPECT_EQ(b.PartyName, QStringLiteral("SHREE PROCESSORS"));
    // No book: the user picks the expense account.
    EXPECT_EQ(b.BookCode, 0);
    EXPECT_EQ(b.BookName, QString());
    EXPECT_EQ(LinesOf(b),
        (QStringList { "1|GREY POPLIN|L1|0|0|10|12.5|125.00|1", "1|GREY POPLIN|L2|0|0|4|12.5|50.00|2",
            "1|GREY POPLIN|L3|0|0|7.5|12.5|93.75|3" }));
    // Save skips an empty step without complaint, so a bill made without one would be stored while
    // its receipt stayed free to be billed again.
    EXPECT_TRUE(b.SaveStep);
}

TEST_F(ReceiptBillingTest, AJobworkReceiptGivesTheJobWorkersBillOnItsBook)
{
    // The two lines have different finished items, so the bill must take its item from the line's
    // finished item: both lines were sent as GREY POPLIN, but the first comes back as item 2. The
    // book comes from the receipt, 501, so Expenses plays no part here.
    const JobworkReceipt r = StoredJobworkReceipt({ { "J1", 2, "10", "12.5" }, { "J2", 1, "3", "20" } });
    const PurchaseBill::MadeBill b = ReceiptBilling::BillFrom(r);
    EXPECT_EQ(b.BillNo, QStringLiteral("J-25"));
    EXPECT_EQ(b.BillDate, QDate(2026, 6, 12));
    EXPECT_EQ(
        QStringLiteral("%1 %2 / %3 %4").arg(b.PartyCode).arg(b.PartyName).arg(b.BookCode).arg(b.BookName),
        QStringLiteral("401 RAJ EMBROIDERY / 501 JOB WORK CHARGES"));
    EXPECT_EQ(LinesOf(b),
        (QStringList { "2|WHITE POPLIN|J1|0|0|10|12.5|125.00|1", "1|GREY POPLIN|J2|0|0|3|20|60.00|2" }));
}

// An amount or code the books cannot hold is refused, never wrapped round or read as 0.
TEST_F(ReceiptBillingTest, NumbersBeyondTheBooksAreRefused)
{
    LotReceipt lot = StoredLotReceipt({ { "L1", "10" } });
    // Only the copy in memory is changed. Twenty nines are more than a 64-bit integer holds (about
    // 9.2 x 10^18), so the amount has to be caught while its text is read.
    lot.Lines[0].JobAmt = QStringLiteral("99999999999999999999");
    EXPECT_THROW(ReceiptBilling::BillFrom(lot), MoneyRangeError);
    JobworkReceipt job = StoredJobworkReceipt({ { "J1", 1, "10", "12.5" } });
    // The same for a code: 22 digits do not fit into 64 bits either.
    job.BookCode = QStringLiteral("1234567890123456789012");
    EXPECT_THROW(ReceiptBilling::BillFrom(job), WholeRangeError);
}

// Takes each kind of receipt through the full circle: free, billed, refused, freed by deleting the
// bill, billed again. Both kinds run in one company, so each pass has to remove its last bill.
TEST_F(ReceiptBillingTest, AReceiptIsBilledOnceUntilItsBillIsDeleted)
{
    struct Case {
        const char* what;
        R kind;
        const char* table;
    };
    const LotReceipt lot = StoredLotReceipt({ { "L1", "10" } });
    const JobworkReceipt job = StoredJobworkReceipt({ { "J1", 1, "10", "12.5" } });
    for (const Case& c : { Case { "lot receipt", R::Lot, "tbl_LotReceiveMan" },
             Case { "job-work receipt", R::Jobwork, "tbl_FnshFromJobworkMan" } }) {
        SCOPED_TRACE(c.what);
        const QString total = QStringLiteral("125.00");
        // The total is passed in by the caller, so an empty one is refused even though the stored
        // receipt has an amount.
        EXPECT_EQ(ReceiptBilling::Refusal(Db(), c.kind, 1, QString()), ReceiptBilling::NoAmount);
        EXPECT_EQ(ReceiptBilling::Refusal(Db(), c.kind, 1, total), std::nullopt);
        // The same made bill is saved three times below. Its step therefore has to look at the
        // receipt as it is at each save, not as it was when the bill was made.
        const PurchaseBill::MadeBill made
            = c.kind == R::Lot ? ReceiptBilling::BillFrom(lot) : ReceiptBilling::BillFrom(job);
        const int64_t bill = ReceiptBillTestData::Save(Db(), made, Expenses);
        EXPECT_EQ(BillSrNo(c.table), QString::number(bill));
        EXPECT_EQ(ReceiptBilling::BillOf(Db(), c.kind, 1), bill);
        EXPECT_EQ(ReceiptBilling::Refusal(Db(), c.kind, 1, total), ReceiptBilling::AlreadyMade);
        // A second bill of the receipt made before the first was saved is refused whole.
        const QStringList before = BillRows();
        // Save writes the bill before it runs the step, so unchanged counts afterwards show that
        // the rows already written were rolled back with the transaction.
        EXPECT_THROW(ReceiptBillTestData::Save(Db(), made, Expenses), RecordChangedError);
        EXPECT_EQ(BillRows(), before);
        // Deleting the bill frees the receipt, also for the next bill under the same serial.
        {
            Transaction tx(Db(), Transaction::Kind::Immediate);
            ASSERT_TRUE(PurchaseBill::Delete(Db(), PurchaseBill::Kind::GenPur, bill));
            tx.Commit();
        }
        // PurchaseBill::Delete alone cleared the link; nothing here touched the receipt.
        EXPECT_EQ(BillSrNo(c.table), QStringLiteral("none"));
        EXPECT_EQ(ReceiptBilling::Refusal(Db(), c.kind, 1, total), std::nullopt);
        // The deleted bill was the last one, so its serial is given out again. The receipt must
        // name the new bill under that number and not be taken for one still billed by the old.
        EXPECT_EQ(ReceiptBillTestData::Save(Db(), made, Expenses), bill);
        EXPECT_EQ(BillSrNo(c.table), QString::number(bill));
        // Clears the bill so that the next kind starts with no purchases.
        Transaction tx(Db(), Transaction::Kind::Immediate);
        PurchaseBill::Delete(Db(), PurchaseBill::Kind::GenPur, bill);
        tx.Commit();
    }
}

// A bill whose receipt went while it waited unsaved writes nothing; a receipt that names a bill
// deleted without freeing it (an older program) is billed again.
TEST_F(ReceiptBillingTest, TheBillsSaveChecksItsReceiptAgain)
{
    const LotReceipt lot = StoredLotReceipt({ { "L1", "10" } });
    // Made while the receipt still exists; the bill holds its own copy of the figures, so only the
    // check at saving can notice the deletion.
    const PurchaseBill::MadeBill made = ReceiptBilling::BillFrom(lot);
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        LotReceipt::WriteDelete(Db(), 1);
        tx.Commit();
    }
    EXPECT_THROW(ReceiptBillTestData::Save(Db(), made, Expenses), RecordChangedError);
    // The bill's header, lines and ledger rows were all undone, not just the link refused.
    EXPECT_EQ(BillRows(), QStringList { "0/0/0" });

    // The new receipt takes serial 1 again with the same contents, so the bill made from the
    // deleted one fits it and can be saved below.
    StoredLotReceipt({ { "L1", "10" } });
    // No bill 9 exists. BillOf must therefore look for the bill itself and not trust the number in
    // the receipt, or the receipt could never be billed again.
    Db().Execute(QStringLiteral("UPDATE tbl_LotReceiveMan SET BillSrNo = 9"));
    EXPECT_EQ(ReceiptBilling::BillOf(Db(), R::Lot, 1), std::nullopt);
    EXPECT_EQ(ReceiptBillTestData::Save(Db(), made, Expenses), 1);
    EXPECT_EQ(BillSrNo("tbl_LotReceiveMan"), QStringLiteral("1"));
}

// Updating a receipt rewrites its header; the bill made from it stays its bill. Deleting it
// leaves the bill alone.
TEST_F(ReceiptBillingTest, UpdatingOrDeletingTheReceiptKeepsTheBill)
{
    LotReceipt lot = StoredLotReceipt({ { "L1", "10" } });
    JobworkReceipt job = StoredJobworkReceipt({ { "J1", 1, "10", "12.5" } });
    // The lot receipt's bill is saved first and gets serial 1, the job-work receipt's gets 2; the
    // checks below rely on this order.
    ReceiptBillTestData::Save(Db(), ReceiptBilling::BillFrom(lot), Expenses);
    ReceiptBillTestData::Save(Db(), ReceiptBilling::BillFrom(job), Expenses);
    lot.Remarks = QStringLiteral("changed");
    job.Remarks = QStringLiteral("changed");
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        // The copies in memory were read before the bills were saved and know nothing of them, so
        // the update has to keep the stored BillSrNo by itself.
        lot.WriteUpdate(Db(), 1);
        job.WriteUpdate(Db(), 1);
        tx.Commit();
    }
    EXPECT_EQ(BillSrNo("tbl_LotReceiveMan"), QStringLiteral("1"));
    EXPECT_EQ(BillSrNo("tbl_FnshFromJobworkMan"), QStringLiteral("2"));
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        LotReceipt::WriteDelete(Db(), 1);
        JobworkReceipt::WriteDelete(Db(), 1);
        tx.Commit();
    }
    // Both bills remain with one line and two ledger rows each, though neither receipt exists any
    // more.
    EXPECT_EQ(BillRows(), QStringList { "2/2/4" });
}

// The bill made from a receipt keeps what it was made of; an update that changes it (a line's
// pieces, rate, amount, or the lines) names the bill, so that it can be corrected: a receipt
// changed from 128.00 to 120.00 left its bill at 128.00 without a word.
TEST_F(ReceiptBillingTest, AnUpdateChangingWhatTheBillWasMadeOfNamesTheBill)
{
    // Edit changes the loaded receipt before it is written; Named is the bill number WriteUpdate
    // should then leave in BillLeftAsMade, empty when the bill still agrees with the receipt.
    struct Case {
        const char* What;
        std::function<void(JobworkReceipt&)> Edit;
        std::optional<QString> Named;
    };
    // The bill took its number from the receipt's invoice number.
    const std::optional<QString> bill = QStringLiteral("J-25");
    const Case cases[] = {
        { "nothing the bill holds", [](JobworkReceipt& r) { r.Remarks = QStringLiteral("changed"); }, {} },
        { "the pieces and the amount",
            [](JobworkReceipt& r) {
                // Received and finished pieces change together and the amount follows: 8 x 12.50 =
                // 100.00.
                r.Lines[0].RecPics = r.Lines[0].RecFnshPics = QStringLiteral("8");
                r.Lines[0].JobAmt = QStringLiteral("100.00");
            },
            bill },
        { "the amount typed", [](JobworkReceipt& r) { r.Lines[0].JobAmt = QStringLiteral("120"); }, bill },
        { "the rate", [](JobworkReceipt& r) { r.Lines[0].Rate = QStringLiteral("12.60"); }, bill },
        { "another line",
            [](JobworkReceipt& r) {
                // The second line is a copy under another lot, so the first line still agrees with
                // the bill and only the number of lines differs.
                r.Lines.push_back(r.Lines[0]);
                r.Lines[1].LotNo = QStringLiteral("J2");
            },
            bill },
        { "the same figures written otherwise",
            [](JobworkReceipt& r) {
                // "125" and "125.00" are the same amount, so the comparison has to go by value and
                // not by text.
                r.Lines[0].JobAmt = QStringLiteral("125");
                r.Lines[0].Rate = QStringLiteral("12.5");
            },
            {} },
    };
    StoredJobworkReceipt({ { "J1", 1, "10", "12.50" } });
    ReceiptBillTestData::Save(Db(), ReceiptBilling::BillFrom(*JobworkReceipt::Load(Db(), 1)), Expenses);
    const QStringList bills = BillRows();
    for (const Case& c : cases) {
        // Never committed, so the destructor undoes the case's update at the end of each pass.
        Transaction tx(Db(), Transaction::Kind::Immediate);
        std::optional<JobworkReceipt> r = JobworkReceipt::Load(Db(), 1);
        c.Edit(*r);
        r->WriteUpdate(Db(), 1);
        EXPECT_EQ(r->BillLeftAsMade, c.Named) << c.What;
        // The bill stays as it was made.
        EXPECT_EQ(BillRows(), bills) << c.What;
        // Money is stored in ten-thousandths of a rupee: 1250000 is 125.00.
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT InvoiceAmt FROM tbl_PurMan")).ToInt(), 1250000)
            << c.What;
        // Rolled back: each case starts from the receipt the bill was made of.
    }
    // A lot receipt's bill the same.
    StoredLotReceipt({ { "L1", "10" } });
    ReceiptBillTestData::Save(Db(), ReceiptBilling::BillFrom(*LotReceipt::Load(Db(), 1)), Expenses);
    // The first pass changes only the remarks and must name no bill; the second also changes the
    // amount.
    for (const bool change : { false, true }) {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        std::optional<LotReceipt> lot = LotReceipt::Load(Db(), 1);
        lot->Remarks = QStringLiteral("changed");
        if (change)
            lot->Lines[0].JobAmt = QStringLiteral("100.00");
        lot->WriteUpdate(Db(), 1);
        EXPECT_EQ(
            lot->BillLeftAsMade, change ? std::optional<QString>(QStringLiteral("INV-7")) : std::nullopt);
    }
    // A receipt without a bill names none.
    JobworkReceipt other = StoredJobworkReceipt({ { "J3", 1, "5", "10" } });
    // The amount changes just as in the cases above, but receipt 2 was never billed.
    other.Lines[0].JobAmt = QStringLiteral("1.00");
    Transaction tx(Db(), Transaction::Kind::Immediate);
    other.WriteUpdate(Db(), 2);
    EXPECT_EQ(other.BillLeftAsMade, std::nullopt);
    // The caller supplies the break between the two sentences, and it is used exactly as given.
    EXPECT_EQ(ReceiptBilling::LeftAsMadeText(QStringLiteral("J-25"), QStringLiteral("\r\n\n")),
        QStringLiteral("Bill Already Made From This Receipt...\r\n\nBill No. J-25 Keeps The Amounts It Was "
                       "Made With. Correct It In General Purchase Entry..."));
}

// A program saving a lot receipt and a job-work receipt and then their bills, killed before
// steps that change a file, at 100 moments picked at random (every one when there are fewer):
// each receipt is whole or absent; each bill is whole, balancing, with its receipt naming it, or
// absent with the receipt naming none; the company opens and bills again.
TEST_F(ReceiptBillingTest, AKilledSaveLeavesEveryReceiptAndBillWholeOrAbsent)
{
    const QString company = TempPath(QStringLiteral("KILLED.Zorb"));
    const QString pristine = TempPath(QStringLiteral("PRISTINE.Zorb"));
    // SQLite writes a complete copy of the company with its parties and items, from which each run
    // below starts.
    Db().Execute(QStringLiteral("VACUUM INTO ?"), pristine);
    // The journal has to go with the company: SQLite would otherwise roll a killed run's journal
    // back into the fresh copy. The old company is removed first because QFile::copy does not
    // overwrite.
    auto restore = [&] {
        QFile::remove(company + QStringLiteral("-journal"));
        QFile::remove(company);
        ASSERT_TRUE(QFile::copy(pristine, company));
    };
    KillServer server(QStringLiteral("receipt_biller"), { company });
    ASSERT_TRUE(server.Started());
    restore();
    // Step 0 kills nowhere. The full run proves that the program works at all and gives the number
    // of steps to choose from.
    const QStringList whole = server.Run(0);
    ASSERT_TRUE(whole.contains(QStringLiteral("DONE")))
        << whole.join(u'|').toStdString() << server.Errors().toStdString();
    const int steps = KillServer::Steps(whole);
    ASSERT_GT(steps, 0);
    std::vector<int> picked;
    for (int s = 1; s <= steps; ++s)
        picked.push_back(s);
    // The seed is fixed, so a failing step is picked again on the next run.
    std::mt19937 random(57);
    std::shuffle(picked.begin(), picked.end(), random);
    if (picked.size() > 100)
        picked.resize(100);

    // How many lines the program stores for each receipt; the bill made from it must have as many.
    struct Receipt {
        const char* header;
        const char* lines;
        int count;
    };
    const Receipt receipts[] = { { "tbl_LotReceiveMan", "tbl_LotReceiveTrn", 3 },
        { "tbl_FnshFromJobworkMan", "tbl_FnshFromJobworkTrn", 2 } };
    int billed = 0, unbilled = 0;
    for (const int step : picked) {
        SCOPED_TRACE(step);
        restore();
        const QStringList lines = server.Run(step);
        // A killed run ends with EXIT and never reaches DONE, so a step that was not hit shows up
        // here.
        ASSERT_EQ(lines.value(lines.size() - 1), QStringLiteral("EXIT"));
        EXPECT_FALSE(lines.contains(QStringLiteral("DONE")));
        const Database db = Database::Open(company);
        EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA integrity_check")).ToText(), QStringLiteral("ok"));
        for (const Receipt& r : receipts) {
            const QString header = QString::fromLatin1(r.header);
            const int64_t heads = db.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(header)).ToInt();
            const int64_t rows
                = db.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(r.lines)))
                      .ToInt();
            // Holds for both allowed outcomes: no header and no lines, or one header with all its
            // lines.
            EXPECT_EQ(rows, heads * r.count) << r.header;
            if (heads == 0)
                continue;
            const Value bill = db.Scalar(QStringLiteral("SELECT BillSrNo FROM %1").arg(header));
            // The kill fell after the receipt was committed and before its bill was, which is a
            // valid state.
            if (bill.IsNull()) {
                ++unbilled;
                continue;
            }
            ++billed;
            const QString whole
                = db.Scalar(QStringLiteral("SELECT (SELECT count(*) FROM tbl_PurTrn WHERE Type = "
                                           "'GPR' AND SrNo = ?1) || '/' || (SELECT count(*) || ':' "
                                           "|| sum(Damt) || ':' || sum(Camt) FROM tbl_TrnMan WHERE "
                                           "Type = 'GPR' AND SrNo = ?1)"),
                        bill)
                      .ToText();
            // For the lot receipt this is "3/2:3750000:3750000": three lines, two ledger rows, and
            // debit and credit both 375.00, as each line is 125.00.
            EXPECT_EQ(whole, QStringLiteral("%1/2:%2:%2").arg(r.count).arg(r.count * 1250000)) << r.header;
        }
        // No bill stands without the receipt naming it.
        EXPECT_EQ(
            db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_PurMan WHERE SrNo NOT IN (SELECT BillSrNo "
                                     "FROM tbl_LotReceiveMan WHERE BillSrNo IS NOT NULL UNION SELECT "
                                     "BillSrNo FROM tbl_FnshFromJobworkMan WHERE BillSrNo IS NOT NULL)"))
                .ToInt(),
            0);
        // The company saves again: the whole run once more.
        EXPECT_TRUE(server.Run(0).contains(QStringLiteral("DONE")));
    }
    EXPECT_TRUE(server.Finish());
    // Both outcomes must have come up, or the checks above would have passed without testing one
    // of them.
    EXPECT_GT(billed, 0);
    EXPECT_GT(unbilled, 0);
    RecordProperty("Steps", steps);
}

} // namespace
