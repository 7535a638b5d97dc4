/*
 * Checks opening bills against a company database: the messages for lines and documents, the
 * stored and reloaded values, and what updates and deletes may change. Documents are built in
 * memory by the fixture's helpers, saved through OpeningBills, then read back through it or by
 * plain SQL. Tests of refused or failing writes take a text snapshot of both tables first and
 * compare it afterwards. The last test saves from two threads, each with its own connection.
 */
#include "yearend/OpeningBills.h"

#include "QueryRows.h"
#include "TestFixtures.h"

#include <atomic>
#include <thread>

namespace {

using Line = OpeningBills::Line;

// Adds two parties and an agent to the company, since the documents refer to accounts by code and
// loading takes the names from the account master.
class OpeningBillsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, because the insert below already uses the database.
        CompanyTest::SetUp();
        Db().ExecScript(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES "
                           "(101, 'PARTY A', 'CASH'), (102, 'PARTY B', 'CASH'), (103, 'AGENT X', 'CASH');"));
    }
    // Builds a line that passes the grid rules by default: 1000 billed, nothing received, due
    // after the bill date. A test changes just the value it is about. The blanks around the remark
    // are there to show that storing trims them.
    static Line Bill(const char* no, const char* amount = "1000", const char* received = "0")
    {
        return { QStringLiteral("103"), QStringLiteral("AGENT X"), QString::fromLatin1(no),
            QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), QString::fromLatin1(amount),
            QStringLiteral("15/03/2026"), QString::fromLatin1(received), QStringLiteral(" note ") };
    }
    // The party name is a fixed text that need not match the code; a loaded document shows the
    // master's name instead.
    static OpeningBills Document(const char* type, const char* party, std::vector<Line> lines)
    {
        OpeningBills d;
        d.Type = QString::fromLatin1(type);
        d.PartyCode = QString::fromLatin1(party);
        d.PartyName = QStringLiteral("PARTY");
        d.Remarks = QStringLiteral(" opening ");
        d.Lines = std::move(lines);
        return d;
    }
    // Joins the rows of the header and line tables into one text, so a single comparison shows
    // whether a refused or failed write changed either of them.
    QString Tables() const
    {
        return TableRows(Db(), { "tbl_OpSalPurBillWisePendingMan", "tbl_OpSalPurBillWisePendingTrn" }, "1, 2")
            .join(u'\n');
    }
};

// The line rules in their order, each with its line's number, then the current line's bill number.
TEST_F(OpeningBillsTest, GridRulesInTheirOrder)
{
    // Stored in another book and for another party, so the p-9 cases below show that a bill number
    // clashes across books and regardless of letter case.
    Document("OpPurchase", "102", { Bill("P-9") }).SaveNew(Db());
    const Line empty {};
    Line dueFirst = Bill("A-2");
    dueFirst.DueDate = QStringLiteral("28/02/2026");
    Line noAgent = Bill("A-1", "300");
    noAgent.AgentName.clear();
    noAgent.AgentCode.clear();
    struct Case {
        const char* Name;
        std::vector<Line> Lines;
        // Index of the current line, counted from 0, while the row numbers in the messages count
        // from 1.
        size_t Current;
        QStringList Expected;
    };
    // Lines with the same bill number form one bill when the further line has amount 0: 500 - 200
    // - 300 leaves 0 and is reported at the bill's first row, while 500 - 200 - 100 leaves 200 and
    // passes. A second line with its own amount is a duplicate instead. Only a balance of exactly
    // 0 is refused, so the overpaid bill at -100 passes. Clashes with other lines or stored bills
    // are looked up for the current line alone.
    const Case cases[] = {
        { "empty line", { empty }, 0,
            { "Bill No. Not Entered...  Row No. = 1", "Bill Date Not Entered...  Row No. = 1",
                "Due Date Not Entered...  Row No. = 1", "Bill Amount Not Entered...  Row No. = 1",
                "Balance Amount Is Zero...  Row No. = 1" } },
        { "due before bill", { Bill("A-1"), dueFirst }, 1,
            { "Due Date Is Less Than Bill Date...  Row No. = 2" } },
        { "paid in full", { Bill("A-1", "500", "500") }, 0, { "Balance Amount Is Zero...  Row No. = 1" } },
        { "overpaid", { Bill("A-1", "500", "600") }, 0, {} },
        { "a bill amount below 0", { Bill("A-1", "-100", "150") }, 0,
            { "BillAmt Cannot Be Negative...  Row No. = 1" } },
        { "received below 0", { Bill("A-1", "500"), Bill("A-2", "500", "-50") }, 1,
            { "RecPayAmt Cannot Be Negative...  Row No. = 2" } },
        { "a further receipt below 0", { Bill("A-1", "500", "200"), Bill("A-1", "0", "-100") }, 1,
            { "RecPayAmt Cannot Be Negative...  Row No. = 2" } },
        { "one bill on two lines, settled", { Bill("A-1", "500", "200"), Bill("A-1", "0", "300") }, 1,
            { "Balance Amount Is Zero...  Row No. = 1" } },
        { "one bill on two lines, open", { Bill("A-1", "500", "200"), Bill("A-1", "0", "100") }, 1, {} },
        { "twice in the grid", { Bill("A-1"), Bill("A-1", "200") }, 0,
            { "This Bill No. Already Exists (In the Grid)..." } },
        { "twice, the other without agent", { Bill("A-1"), noAgent }, 0, {} },
        { "stored in another book", { Bill("p-9") }, 0, { "This Bill No. Already Exists..." } },
        { "stored, not the current line", { Bill("p-9"), Bill("A-1") }, 1, {} },
    };
    for (const Case& c : cases) {
        const OpeningBills d = Document("OpSales", "101", c.Lines);
        // Compares the whole list, so a missing, extra or reordered message fails; the case name
        // tells which entry it was.
        EXPECT_EQ(d.GridMessages(Db(), c.Current), c.Expected) << c.Name;
    }
}

TEST_F(OpeningBillsTest, DocumentRules)
{
    // This object is kept after saving because it must then be recognised as the stored document,
    // while a new object for the same party is refused.
    OpeningBills stored = Document("OpSales", "101", { Bill("A-1") });
    stored.SaveNew(Db());
    // One blank line does not count as a transaction, so the last message still appears.
    OpeningBills none = Document("", "", { Line {} });
    none.PartyName.clear();
    EXPECT_EQ(none.HeaderMessages(Db()),
        (QStringList { "Party Not Entered...", "Type Not Entered...", "Transactions Not Entered..." }));
    // The bill number differs from the stored one, which leaves the party as the only clash.
    EXPECT_EQ(Document("OpSales", "101", { Bill("B-1") }).HeaderMessages(Db()),
        QStringList { "This Party Has Already Been Entered..." });
    // The same party in another book, and the stored document itself, are no second document.
    EXPECT_TRUE(Document("OpGenPur", "101", { Bill("B-1") }).HeaderMessages(Db()).isEmpty());
    EXPECT_TRUE(stored.HeaderMessages(Db()).isEmpty());
    // Its own bill numbers are no clash on update.
    EXPECT_TRUE(stored.GridMessages(Db(), 0).isEmpty());
}

TEST_F(OpeningBillsTest, SerialsAreCountedPerBookAndTheLinesStoredAsTyped)
{
    const char* books[] = { "OpSales", "OpPurchase", "OpGenPur" };
    int n = 0;
    for (const char* book : books) {
        // Each book gets another bill number, because the same number would clash across books.
        // The temporary bytes live until the end of the statement, and Bill copies them into a
        // QString.
        OpeningBills d = Document(book, "101", { Bill(QString("X-%1").arg(++n).toLatin1().constData()) });
        EXPECT_EQ(d.SaveNew(Db()), 1) << book;
    }
    // A line without an agent is still stored: its agent code becomes 0 and its name loads back
    // empty.
    Line skipped = Bill("Y-1", "1234.5", "34.5");
    skipped.AgentCode.clear();
    skipped.AgentName.clear();
    skipped.RecPayDate = QStringLiteral("31/02/2026"); // no such day: stored empty
    // OpSales already holds serial 1 for party 101, so this second document of the book gets 2.
    EXPECT_EQ(Document("OpSales", "102", { skipped, Bill("Y-2", "10") }).SaveNew(Db()), 2);
    EXPECT_EQ(OpeningBills::Serials(Db(), "OpSales"), (std::vector<int64_t> { 1, 2 }));
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_OpSalPurBillWisePendingTrn WHERE SrNo = 2 "
                                             "AND Type = 'OpSales' ORDER BY RowNo"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetInt("RowNo"), 1);
    EXPECT_EQ(st.GetInt("AgentCode"), 0);
    EXPECT_EQ(st.GetText("BillDate"), QStringLiteral("2026-03-01"));
    EXPECT_TRUE(st.IsNull("RecPayDate"));
    // Money counts 10000 units to the rupee: 1234.50 is 12345000.
    EXPECT_EQ(st.GetMoney("BillAmt").Units(), 12345000);
    EXPECT_EQ(st.GetText("Remarks"), QStringLiteral("note"));
    EXPECT_EQ(st.GetText("MarkOutStandingCleared"), QString());
    Statement h = Db().Query(
        QStringLiteral("SELECT * FROM tbl_OpSalPurBillWisePendingMan WHERE SrNo = 2 AND Type = 'OpSales'"));
    ASSERT_TRUE(h.Step());
    // The header carries the sums of its lines: 1234.50 + 10.00 billed, and 34.50 + 0 received.
    EXPECT_EQ(h.GetMoney("TotalPartyAmt").Units(), 12445000);
    EXPECT_EQ(h.GetMoney("TotalRecPayAmt").Units(), 345000);
    EXPECT_EQ(h.GetText("Remarks"), QStringLiteral("opening"));
    const auto loaded = OpeningBills::Load(Db(), "OpSales", 2);
    ASSERT_TRUE(loaded);
    // The typed name was PARTY; loading looks up the name by the party code.
    EXPECT_EQ(loaded->PartyName, QStringLiteral("PARTY B"));
    EXPECT_EQ(loaded->Lines[0].AgentName, QString());
    // Amounts come back with two decimals, not as they were typed.
    EXPECT_EQ(loaded->Lines[0].BillAmt, QStringLiteral("1234.50"));
    EXPECT_EQ(loaded->Lines[0].RecPayDate, QString());
    EXPECT_EQ(loaded->Lines[1].AgentName, QStringLiteral("AGENT X"));
    EXPECT_EQ(OpeningBills::SerialOfParty(Db(), "OpSales", "102"), 2);
    // The party has a document in OpSales only, and the search stays within the book asked for.
    EXPECT_FALSE(OpeningBills::SerialOfParty(Db(), "OpPurchase", "102"));
}

// The year end writes a bill with several receipts as several lines; vouchers mark bills cleared.
TEST_F(OpeningBillsTest, RewriteKeepsTheClearedMarksOfTheBillsWrittenAgain)
{
    // A-1 spans two lines: 500 billed, 100 + 50 received, so 350 is still open.
    OpeningBills d
        = Document("OpSales", "101", { Bill("A-1", "500", "100"), Bill("A-1", "0", "50"), Bill("A-2") });
    d.SaveNew(Db());
    Db().Execute(QStringLiteral("UPDATE tbl_OpSalPurBillWisePendingTrn SET MarkOutStandingCleared = 'Yes' "
                                "WHERE BillNo IN ('A-1', 'A-2')"));
    auto loaded = OpeningBills::Load(Db(), "OpSales", 1);
    ASSERT_TRUE(loaded);
    // With the second A-1 line current, neither the first one nor the stored rows count as a
    // duplicate.
    EXPECT_TRUE(loaded->GridMessages(Db(), 1).isEmpty());
    loaded->Lines.pop_back(); // A-2 goes
    loaded->Lines.push_back(Bill("A-3"));
    loaded->Rewrite(Db(), 1, 1);
    Statement st = Db().Query(
        QStringLiteral("SELECT BillNo, MarkOutStandingCleared FROM tbl_OpSalPurBillWisePendingTrn "
                       "ORDER BY RowNo"));
    QStringList marks;
    while (st.Step())
        marks << st.Column(0).ToText() + u'=' + st.Column(1).ToText();
    // Both lines of A-1 keep their mark, and A-3, which was not stored before, starts without one.
    EXPECT_EQ(marks, (QStringList { "A-1=Yes", "A-1=Yes", "A-3=" }));
}

// A receipt of 1000.00 cleared bill A-1 of 1000.00: an update may neither rename nor remove the
// bill, which would leave the receipt naming none; another bill of the document may be renamed.
// Raised, A-1 is open again for what was raised; back at its amount it is cleared again.
TEST_F(OpeningBillsTest, ABillWithReceiptsKeepsThemAndItsMarkFollowsItsAmount)
{
    // P-1 is in the purchase book to cover the other wording of the refusal, which speaks of
    // payments.
    Document("OpSales", "101", { Bill("A-1"), Bill("A-2", "500") }).SaveNew(Db());
    Document("OpPurchase", "102", { Bill("P-1") }).SaveNew(Db());
    // The receipts are written straight into the tables, tied to their bill by serial, book and
    // bill number. The one for A-1 is 10000000 units, its full 1000.00; the one for P-1 is 1000000
    // units, 100.00 of 1000.00, so a part payment is enough to hold a bill.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, RecPayDate, "
        "RecPayAmount, RecPaySrNo, RecPayType) VALUES (1, 101, 'OpSales', 'A-1', '2026-05-20', 10000000, 7, "
        "'CIR'), (1, 102, 'OpPurchase', 'P-1', '2026-05-20', 1000000, 8, 'CEP');"
        "INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, InvoiceNo, AccCode, BalanceAmt, "
        "AdjustedAmt, "
        "SalPurType, BillClear, RowNo, PaymentDate) VALUES (7, 'CIR', 1, 'A-1', 101, 10000000, 10000000, "
        "'OpSales', 'Yes', 1, '2026-05-20');"
        "UPDATE tbl_OpSalPurBillWisePendingTrn SET MarkOutStandingCleared = 'Yes', MarkClearedBy = "
        "'Settlement' "
        "WHERE BillNo = 'A-1';"));
    const QString before = Tables();
    const QString refusal
        = QStringLiteral("Bill No. A-1 Has Receipts Against It. It Cannot Be Renamed Or Removed...");
    // First A-1 is renamed to A-9, then it is left out; A-2 stays unchanged both times.
    for (const std::vector<Line>& lines :
        { std::vector<Line> { Bill("A-9"), Bill("A-2", "500") }, std::vector<Line> { Bill("A-2", "500") } }) {
        auto d = OpeningBills::Load(Db(), "OpSales", 1);
        d->Lines = lines;
        EXPECT_EQ(d->HeaderMessages(Db()), QStringList { refusal });
        // Rewrite has to refuse by itself, with the same message, even when the caller has not
        // asked for the messages first.
        try {
            d->Rewrite(Db(), 1);
            ADD_FAILURE() << "rewritten";
        } catch (const OpeningBills::Refused& r) {
            EXPECT_EQ(r.Messages, QStringList { refusal });
        }
        EXPECT_EQ(Tables(), before);
    }
    // Nor may the document be deleted: its receipt would name no bill.
    EXPECT_EQ(OpeningBills::DeleteMessages(Db(), "OpSales", 1), QStringList { refusal });
    try {
        OpeningBills::Delete(Db(), "OpSales", 1);
        ADD_FAILURE() << "deleted";
    } catch (const OpeningBills::Refused& r) {
        EXPECT_EQ(r.Messages, QStringList { refusal });
    }
    EXPECT_EQ(Tables(), before);
    auto purchase = OpeningBills::Load(Db(), "OpPurchase", 1);
    purchase->Lines.front().BillNo = QStringLiteral("P-2");
    EXPECT_EQ(purchase->HeaderMessages(Db()),
        QStringList {
            QStringLiteral("Bill No. P-1 Has Payments Against It. It Cannot Be Renamed Or Removed...") });

    // Loads the document afresh, sets the amount of A-1 and puts A-3 in the place of the stored
    // second bill, then returns each bill with its cleared mark in row order.
    const auto rewrite = [&](const char* amount) {
        auto d = OpeningBills::Load(Db(), "OpSales", 1);
        d->Lines = { Bill("A-1", amount), Bill("A-3", "500") };
        EXPECT_TRUE(d->HeaderMessages(Db()).isEmpty());
        d->Rewrite(Db(), 1);
        Statement st = Db().Query(QStringLiteral("SELECT BillNo, MarkOutStandingCleared FROM "
                                                 "tbl_OpSalPurBillWisePendingTrn WHERE Type = 'OpSales' "
                                                 "ORDER BY RowNo"));
        QStringList marks;
        while (st.Step())
            marks << st.Column(0).ToText() + u'=' + st.Column(1).ToText();
        return marks;
    };
    // 1500 less the receipt of 1000 leaves 500 open, so the mark goes; at 1000 nothing is left and
    // it returns.
    EXPECT_EQ(rewrite("1500"), (QStringList { "A-1=", "A-3=" }));
    EXPECT_EQ(rewrite("1000"), (QStringList { "A-1=Yes", "A-3=" }));
    // The receipts still name serial 1 and their old bill numbers after both rewrites.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(SalPurSrNo || BillNo) FROM tbl_OutStandingRecPay"))
            .ToText(),
        QStringLiteral("1A-1,1P-1"));
}

TEST_F(OpeningBillsTest, AFailingStatementLeavesTheTablesAsTheyWere)
{
    OpeningBills stored = Document("OpSales", "101", { Bill("A-1") });
    stored.SaveNew(Db());
    const QString before = Tables();
    // Failing at the second line means the first insert has already gone through, so the write
    // must be rolled back as a whole. A temporary trigger exists on this connection only.
    Db().ExecScript(
        QStringLiteral("CREATE TEMP TRIGGER fail_line BEFORE INSERT ON tbl_OpSalPurBillWisePendingTrn "
                       "WHEN NEW.RowNo = 2 BEGIN SELECT RAISE(ABORT, 'line refused'); END;"));
    OpeningBills fresh = Document("OpSales", "102", { Bill("B-1"), Bill("B-2") });
    EXPECT_THROW(fresh.SaveNew(Db()), DbError);
    EXPECT_EQ(Tables(), before);
    OpeningBills changed = Document("OpSales", "101", { Bill("A-1"), Bill("A-9") });
    // The stored lines must come back as well, not just the new ones disappear.
    EXPECT_THROW(changed.Rewrite(Db(), 1), DbError);
    EXPECT_EQ(Tables(), before);
    // The insert trigger goes first, so that the delete is tested on its own.
    Db().ExecScript(
        QStringLiteral("DROP TRIGGER fail_line;"
                       "CREATE TEMP TRIGGER fail_delete BEFORE DELETE ON tbl_OpSalPurBillWisePendingTrn "
                       "BEGIN SELECT RAISE(ABORT, 'delete refused'); END;"));
    EXPECT_THROW(OpeningBills::Delete(Db(), "OpSales", 1), DbError);
    EXPECT_EQ(Tables(), before);
    // A transaction left open would take in whatever this connection writes next.
    EXPECT_FALSE(Db().InTransaction());
}

// Two workstations saving the same party in the same book at once: one document.
TEST_F(OpeningBillsTest, TwoConnectionsSavingOnePartyMakeOneDocument)
{
    std::atomic<int> saved { 0 }, refused { 0 };
    // Each thread opens its own connection, as two workstations would. The counters are atomic
    // because both threads add to them.
    auto saver = [&](const char* billNo) {
        const Database db = Database::Open(Db().Path());
        // Lets the later writer wait for the lock. Without it a busy error could escape the
        // thread, since only Refused is caught, and that would end the whole test program.
        db.SetBusyTimeout(10000);
        // The bill numbers differ, so the party is the only thing the two documents can clash on.
        OpeningBills d = Document("OpSales", "101", { Bill(billNo) });
        try {
            d.SaveNew(db);
            ++saved;
        } catch (const OpeningBills::Refused& r) {
            EXPECT_EQ(r.Messages, QStringList { "This Party Has Already Been Entered..." });
            ++refused;
        }
    };
    std::thread a(saver, "T-1"), b(saver, "T-2");
    // Both threads must have ended before the counters and the table are read.
    a.join();
    b.join();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_OpSalPurBillWisePendingMan")).ToInt(), 1);
}

} // namespace
