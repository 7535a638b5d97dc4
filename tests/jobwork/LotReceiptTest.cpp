/*
 * Checks how a receipt of pieces back from a processing party is validated, numbered, stored,
 * reloaded and deleted, and how the lots still out with a party are listed. The fixture seeds the
 * master records, static helpers build a receipt in memory, and Save writes it in a transaction
 * and hands back its serial. Tests that depend on a balance first store issues and earlier
 * receipts, because the balance is worked out from stored rows. Results are compared as message
 * lists, where order counts, or as raw table rows. The serial in SrNo tells a stored receipt from
 * a new one, so that its own pieces and number do not count against it.
 */
#include "jobwork/LotReceipt.h"

#include "DispatchTestData.h"
#include "IssueTestData.h"
#include "TestFixtures.h"
#include "TypedTexts.h"
#include "common/LookupKinds.h"
#include "common/NumberText.h"
#include "platform/Recordset.h"

namespace {

using namespace LotTestData;
using namespace IssueTestData;
using LotReceiptLine = LotReceipt::Line;

// The expected refusal for a line that goes past its round's balance. Rows are counted from 1, so
// Lines[0] is reported as row 1.
QString Over(int row)
{
    // OverBalance is read at call time, so nothing here depends on the order in which static
    // objects of different source files are constructed.
    return LotReceipt::OverBalance + QStringLiteral("  Row No. = %1").arg(row);
}

class LotReceiptTest : public CompanyTest {
protected:
    // The codes must match those the helpers put on a receipt: firm 1, party 201, item 1 and job
    // type 1. Party 202 is there to own issues and receipts that must not affect 201.
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddParty(Db(), 201, QStringLiteral("SHREE PROCESSORS"));
        AddParty(Db(), 202, QStringLiteral("NAVKAR DYEING"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        DispatchTestData::AddJobType(Db(), 1, QStringLiteral("DYEING"));
        DispatchTestData::AddFirm(Db(), 1, QStringLiteral("ASHOK PROCESSORS"), QStringLiteral("AB"));
    }
    // A line of lot `lot`, palti 1, as the keyboard leaves it.
    static LotReceiptLine L(const char* lot, const char* finish, const char* wfinish = "0",
        const char* damage = "0", const char* rate = "12.50")
    {
        // The derived cells are filled in too. Finish 7.5, W-finish 1 and damage 0.5 give 9 grey
        // pieces, while the job amount takes the finished pieces alone: 7.5 x 12.50 = 93.75.
        return DispatchTestData::Line(QString::fromLatin1(lot), QString::fromLatin1(finish),
            QString::fromLatin1(wfinish), QString::fromLatin1(damage), QString::fromLatin1(rate));
    }
    // Builds a new receipt whose header passes the rules, so a test has to spoil just the field it
    // is about. SrNo stays empty, the invoice number repeats the challan number, and PartyName is
    // the same text whichever party code is given.
    static LotReceipt Receipt(
        std::vector<LotReceiptLine> lines, const char* challanNo = "R1", const char* party = "201")
    {
        LotReceipt r;
        r.FirmCode = QStringLiteral("1");
        r.FirmName = QStringLiteral("ASHOK PROCESSORS");
        r.ChallanNo = QString::fromLatin1(challanNo);
        r.InvoiceNo = QString::fromLatin1(challanNo);
        r.InvoiceDate = QDate(2026, 6, 10);
        r.PartyCode = QString::fromLatin1(party);
        r.PartyName = QStringLiteral("SHREE PROCESSORS");
        r.Lines = std::move(lines);
        return r;
    }
    // Takes the receipt by reference because WriteNew also sets its SrNo. If WriteNew throws,
    // Commit is not reached and the header, lines and takas are not kept.
    int64_t Save(LotReceipt& r)
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        const int64_t s = r.WriteNew(Db());
        tx.Commit();
        return s;
    }
    // Each row comes back as one string with its columns joined by '|', with amounts in their
    // stored integer form.
    QStringList Rows(const QString& sql) { return QueryRows(Db(), sql); }
};

// One figure for every line with a lot: what was issued to the receipt's party under the lot and
// palti less what its other receipts took back.
TEST_F(LotReceiptTest, TheBalanceOfARoundAsOneTable)
{
    // For party 201 this leaves 10 - 6 = 4 pieces of L1 and 6 + 4 = 10 of L2, both under palti 1.
    AddIssue(Db(), 1, 201, { { QStringLiteral("L1"), 1, 10 } });
    AddReceipt(Db(), 1, 201, QStringLiteral("L1"), 1, 6);
    AddIssue(Db(), 2, 201, { { QStringLiteral("L2"), 1, 6 } });
    AddIssue(Db(), 3, 201, { { QStringLiteral("L2"), 1, 4 } });
    // Another party's issues and receipts of the same lots are its own.
    AddIssue(Db(), 4, 202, { { QStringLiteral("L1"), 1, 50 }, { QStringLiteral("L3"), 1, 10 } });
    // Were this receipt counted against 201, its L2 balance would be 7 and the cases that take 10
    // pieces would fail.
    AddReceipt(Db(), 2, 202, QStringLiteral("L2"), 1, 3);

    struct Case {
        const char* what;
        std::vector<LotReceiptLine> lines;
        QStringList messages;
    };
    // Five pieces against a balance of 4, at a rate and job amount of zero: the pieces alone
    // decide, so a line without value cannot slip past the check.
    LotReceiptLine noAmount = L("L1", "5", "0", "0", "0");
    noAmount.JobAmt = QStringLiteral("0.00");
    const std::vector<Case> cases = {
        { "the balance passes", { L("L1", "4") }, {} },
        { "one piece more is refused", { L("L1", "5") }, { Over(1) } },
        { "W-finished and damaged pieces count", { L("L1", "2", "1", "2") }, { Over(1) } },
        { "two lines of one round: the second goes past it", { L("L1", "3"), L("l1 ", "2") }, { Over(2) } },
        { "the lines of another round are not added", { L("L1", "4"), L("L2", "10") }, {} },
        { "issues of 6 and 4 under one palti give 10", { L("L2", "10") }, {} },
        { "and no more", { L("L2", "10.5") }, { Over(1) } },
        { "another party's issue does not count", { L("L3", "1") }, { Over(1) } },
        { "a round the party was never issued", { L("L9", "1") }, { Over(1) } },
        { "a job amount of 0 is checked too", { noAmount }, { Over(1) } },
    };
    // GridMessages compares a running total per round with the balance. Lines of 3 and 2 pieces of
    // L1 reach 5 against 4, so row 2 is named and row 1 is not; "l1 " is matched to L1 despite its
    // case and trailing space.
    for (const Case& c : cases) {
        const LotReceipt r = Receipt(c.lines);
        EXPECT_EQ(r.GridMessages(Db()), c.messages) << c.what;
    }
    // RoundBalance answers with two-decimal text for a round the party was issued, and with
    // nullopt for one it never was, which keeps "nothing issued" apart from a balance of zero.
    EXPECT_EQ(Receipt({}).RoundBalance(Db(), QStringLiteral("L1"), 1), QStringLiteral("4.00"));
    EXPECT_EQ(Receipt({}).RoundBalance(Db(), QStringLiteral("L2"), 1), QStringLiteral("10.00"));
    EXPECT_EQ(Receipt({}).RoundBalance(Db(), QStringLiteral("L3"), 1), std::nullopt);
}

TEST_F(LotReceiptTest, AStoredReceiptIsHeldToWhatItsPartyHoldsWithoutIt)
{
    AddIssue(Db(), 1, 201, { { QStringLiteral("L1"), 1, 10 } });
    AddReceipt(Db(), 1, 201, QStringLiteral("L1"), 1, 6);
    // Takes exactly the 4 pieces left of 10 - 6. Once it is saved the round is used up, so a third
    // receipt is refused even one piece.
    LotReceipt second = Receipt({ L("L1", "4") }, "R2");
    ASSERT_TRUE(second.GridMessages(Db()).isEmpty());
    const int64_t srNo = Save(second);
    EXPECT_EQ(Receipt({ L("L1", "1") }, "R3").GridMessages(Db()), QStringList { Over(1) });

    // The loaded receipt carries its serial, so its own 4 pieces are not deducted and the balance
    // is 4 again, not 0. Without that, a stored receipt would be refused when updated unchanged.
    auto stored = LotReceipt::Load(Db(), srNo);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->GridMessages(Db()).isEmpty());
    EXPECT_EQ(stored->RoundBalance(Db(), QStringLiteral("L1"), 1), QStringLiteral("4.00"));
    // The limit is still the 4 pieces not taken by other receipts: raising the line to 5 is
    // refused, lowering it to 3 passes.
    stored->Lines[0] = L("L1", "5");
    EXPECT_EQ(stored->GridMessages(Db()), QStringList { Over(1) });
    stored->Lines[0] = L("L1", "3");
    EXPECT_TRUE(stored->GridMessages(Db()).isEmpty());
}

TEST_F(LotReceiptTest, LineRulesThenTheLotOfTheCurrentLineOnceForEachOtherLine)
{
    // 100 pieces under both paltis keep the balance check quiet, so the messages below come from
    // the line rules and the repeated lot alone.
    AddIssue(Db(), 1, 201, { { QStringLiteral("L1"), 1, 100 }, { QStringLiteral("L1"), 2, 100 } });
    // A default-constructed line breaks all five required-field rules at once, which fixes the
    // order of their messages.
    LotReceiptLine empty;
    LotReceipt r = Receipt({ L("L1", "1"), empty });
    EXPECT_EQ(r.GridMessages(Db()),
        (QStringList { "Lot No. Not Entered...  Row No. = 2", "Item Not Entered...  Row No. = 2",
            "Style Not Entered...  Row No. = 2", "Lot Over Not Entered...  Row No. = 2",
            "Receive Pics Not Entered...  Row No. = 2" }));
    // The same lot under another palti counts as the same lot.
    LotReceiptLine palti2 = L("l1", "1");
    palti2.LotPaltiNo = QStringLiteral("2");
    r = Receipt({ L("L1", "1"), palti2, L("L1", "1") });
    // CurrentRow counts from 1, and 0 means no line is current, which switches the repeated-lot
    // check off. With row 1 current, rows 2 and 3 hold its lot and give two messages; with row 2
    // current, rows 1 and 3 do.
    for (int current : { 0, 1, 2 }) {
        r.CurrentRow = current;
        const QStringList expected = current == 0
            ? QStringList()
            : QStringList { "This Lot No. Already Exists (In the Grid)...",
                  "This Lot No. Already Exists (In the Grid)..." };
        EXPECT_EQ(r.GridMessages(Db()), expected) << current;
    }
    // The line rules come before the header's.
    r.ChallanNo.clear();
    // CurrentRow is still 2 from the loop, so the grid alone gives two messages. A count of 2
    // shows that the missing challan number is not reported while a line rule fails.
    EXPECT_EQ(r.CheckRules(Db(), State().Company).size(), 2);
    // With no current row the grid has nothing to report, and the header rule comes through.
    r.CurrentRow = 0;
    EXPECT_EQ(r.CheckRules(Db(), State().Company), QStringList { "Challan No. Not Entered..." });
}

TEST_F(LotReceiptTest, HeaderRulesInTheirOrder)
{
    // Receipt 25 is stored so that its number is taken. The issue of 100 pieces leaves ample
    // balance for it.
    AddIssue(Db(), 1, 201, { { QStringLiteral("L1"), 1, 100 } });
    LotReceipt stored = Receipt({ L("L1", "1") }, "25");
    const int64_t srNo = Save(stored);
    struct Case {
        const char* what;
        std::function<void(LotReceipt&)> change;
        QStringList messages;
    };
    // Dates are held to the company's year: 10 June 2026 is inside it, 31 March 2026 and 1 April
    // 2027 are not. Numbers are compared trimmed, so " 25 " collides with the stored 25. The trip
    // number has 19 digits, one more than may be stored.
    const std::vector<Case> cases = {
        { "complete", [](LotReceipt&) {}, {} },
        { "before the year", [](LotReceipt& r) { r.InvoiceDate = QDate(2026, 3, 31); },
            { "Date (Challan) Out Of Range..." } },
        { "after the year", [](LotReceipt& r) { r.InvoiceDate = QDate(2027, 4, 1); },
            { "Date (Challan) Out Of Range..." } },
        { "no challan number", [](LotReceipt& r) { r.ChallanNo = QStringLiteral("  "); },
            { "Challan No. Not Entered..." } },
        { "no firm", [](LotReceipt& r) { r.FirmName.clear(); }, { "Firm Name Not Entered..." } },
        { "another receipt's number", [](LotReceipt& r) { r.ChallanNo = QStringLiteral(" 25 "); },
            { "This Challan No. Already Exists..." } },
        { "the receipt's own number",
            [srNo](LotReceipt& r) {
                // The same number is accepted once SrNo names the receipt that holds it; otherwise
                // no stored receipt could be updated under its own number.
                r.ChallanNo = QStringLiteral("25");
                r.SrNo = QString::number(srNo);
            },
            {} },
        { "no party", [](LotReceipt& r) { r.PartyName.clear(); }, { "Party Not Entered..." } },
        { "no item on the first line", [](LotReceipt& r) { r.Lines[0].ItemName.clear(); },
            { "Transactions Not Entered..." } },
        { "a trip number too long to store",
            [](LotReceipt& r) { r.TripNo = QStringLiteral("1234567890123456789"); },
            { "Trip No. Cannot Have More Than 18 Digits..." } },
        { "all of them, in order",
            [](LotReceipt& r) {
                // A null date counts as out of range. The challan number is a taken one and not an
                // empty one, as an empty one gives a different message in its place.
                r.InvoiceDate = QDate();
                r.ChallanNo = QStringLiteral("25");
                r.FirmName.clear();
                r.PartyName.clear();
                r.Lines.clear();
            },
            { "Date (Challan) Out Of Range...", "Firm Name Not Entered...",
                "This Challan No. Already Exists...", "Party Not Entered...",
                "Transactions Not Entered..." } },
    };
    for (const Case& c : cases) {
        // Number 26 is free, so a case meets the duplicate rule only by changing the number.
        // HeaderMessages gathers every failure and does not stop at the first.
        LotReceipt r = Receipt({ L("L1", "1") }, "26");
        c.change(r);
        EXPECT_EQ(r.HeaderMessages(Db(), State().Company), c.messages) << c.what;
    }
}

TEST_F(LotReceiptTest, NewProposesTheNumbersAfterTheLatestReceiptsEachOnItsOwn)
{
    // With no receipt stored there is nothing to count on from, so the proposal is empty and not
    // "1".
    EXPECT_EQ(LotReceipt::ProposedChallanNo(Db()), QString());
    EXPECT_EQ(LotReceipt::ProposedInvoiceNo(Db()), QString());
    AddIssue(Db(), 1, 201, { { QStringLiteral("L1"), 1, 100 } });
    LotReceipt first = Receipt({ L("L1", "1") }, "50");
    // "A7" does not start with a number, so the next invoice number falls back to 1 while the
    // challan number goes on from 50 to 51.
    first.InvoiceNo = QStringLiteral("A7");
    EXPECT_EQ(Save(first), 1);
    EXPECT_EQ(LotReceipt::ProposedChallanNo(Db()), QStringLiteral("51"));
    EXPECT_EQ(LotReceipt::ProposedInvoiceNo(Db()), QStringLiteral("1"));
    // The receipt with the highest serial, not the highest number.
    LotReceipt second = Receipt({ L("L1", "1") }, "7");
    // Leading zeros are not kept: "0099" is followed by 100. The challan number goes from 7 to 8
    // even though 50 is on file.
    second.InvoiceNo = QStringLiteral("0099");
    EXPECT_EQ(Save(second), 2);
    EXPECT_EQ(LotReceipt::ProposedChallanNo(Db()), QStringLiteral("8"));
    EXPECT_EQ(LotReceipt::ProposedInvoiceNo(Db()), QStringLiteral("100"));
}

TEST_F(LotReceiptTest, StoredLinesAndTakasComeBackAsTheyWere)
{
    AddIssue(Db(), 1, 201, { { QStringLiteral("L1"), 1, 100 }, { QStringLiteral("L2"), 3, 100 } });
    // A line with every stored cell in use: a palti other than 1, fractional pieces, taka details
    // in both forms and a remark with blanks around it. Its pieces add up to 7.5 + 1 + 0.5 = 9.
    LotReceiptLine second = L("L2", "7.5", "1", "0.5");
    second.LotPaltiNo = QStringLiteral("3");
    second.TakaDetails = QStringLiteral("4.5+4.5+");
    second.TakaDetailsForPrint = QStringLiteral("4.5 + 4.5");
    second.Remarks = QStringLiteral(" torn ");
    LotReceipt r = Receipt({ L(" L1 ", "10"), second }, " R1 ");
    r.TripNo = QStringLiteral("3");
    r.PmtRecd = true;
    r.Remarks = QStringLiteral(" by tempo ");
    // The takas are in the order grey metres, finished metres, row number and challan number, as
    // the stored rows below show.
    r.Takas = { { QStringLiteral("5.00"), QStringLiteral("4.5"), QStringLiteral("1"), QStringLiteral("R1") },
        { QStringLiteral("13.00"), QStringLiteral("13"), QStringLiteral("2"), QStringLiteral("R1") } };
    EXPECT_EQ(Save(r), 1);
    EXPECT_EQ(r.SrNo, QStringLiteral("1"));

    // The blanks typed around the challan number and remarks are gone and the payment flag is
    // stored as YES. Both metre totals are 10 + 9 = 19, so W-finished and damaged pieces are
    // counted in the despatch total as well; the finished pieces alone would make 17.5.
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TripNo, PmtRecd, "
                            "Remarks, TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, Firmcode "
                            "FROM tbl_LotReceiveMan")),
        QStringList { "1|R1|R1|2026-06-10|201|3|YES|by tempo|19|19|0|1" });
    // Job amounts are stored as integers with four decimal places: 10 x 12.50 = 125.00 is 1250000,
    // and 93.75 is 937500.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RowNo, LotNo, DespatchMtrs, WFinishMtrs, DamageMtrs, GreyMtrs, "
                                  "JobAmount, Takas, LotPaltiNo, TakaDetails, Remarks FROM tbl_LotReceiveTrn "
                                  "ORDER BY RowNo")),
        (QStringList { "1|L1|10|0|0|10|1250000|10|1||", "2|L2|7.5|1|0.5|9|937500|9|3|4.5+4.5+|torn" }));
    // Every taka names the first line's lot.
    EXPECT_EQ(Rows(QStringLiteral("SELECT GreyMtrs, RowNo, SendMtrs, LotNo, ChallanNo FROM "
                                  "tbl_LotReceiveTrnTakaDet ORDER BY RowNo")),
        (QStringList { "5|1|4.5|L1|R1", "13|2|13|L1|R1" }));

    const auto loaded = LotReceipt::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    // The receipt's row holds just the codes of the party and firm; loading looks their names up
    // again.
    EXPECT_EQ(loaded->PartyName, QStringLiteral("SHREE PROCESSORS"));
    EXPECT_EQ(loaded->FirmName, QStringLiteral("ASHOK PROCESSORS"));
    EXPECT_TRUE(loaded->PmtRecd);
    ASSERT_EQ(loaded->Lines.size(), 2u);
    const LotReceiptLine& l = loaded->Lines[1];
    EXPECT_EQ(QStringList({ l.LotNo, l.ItemName, l.JobName, l.FinishPics, l.GreyMtrs, l.JobAmt, l.Takas,
                              l.LotPaltiNo, l.TakaDetailsForPrint })
                  .join(u'|'),
        QStringLiteral("L2|GREY POPLIN|DYEING|7.50|9.00|93.75|9|3|4.5 + 4.5"));
    EXPECT_EQ(loaded->Takas.size(), 2u);
    // The takas give 5 + 13 = 18 grey metres against 19 on the lines: storing and loading do not
    // require the two to agree.
    EXPECT_EQ(loaded->ComputeTakaTotals().GreyMtrs, QStringLiteral("18.00"));
}

// The table of typed texts through a receipt's numbers: every number of a line and a taka is the
// number its cell starts with (amounts as amounts), the palti and the trip number whole; one too
// long to store is refused and nothing of the receipt is written.
TEST_F(LotReceiptTest, TypedNumbersAreTheNumbersTheyStartWith)
{
    using TypedTexts::Meaning;
    using Cell = std::function<QString&(LotReceipt&)>;
    // Ties one typed cell to the column it is stored in and to the way its text is to be read.
    // Text returns a reference, so the test can overwrite the cell through it.
    struct Stored {
        Cell Text;
        const char* Table;
        const char* Column;
        Meaning How;
    };
    const char* lines = "tbl_LotReceiveTrn";
    const char* takas = "tbl_LotReceiveTrnTakaDet";
    // Turns a pointer to a member into an accessor for the first line, so that the table below can
    // name cells by field.
    auto line = [](QString LotReceiptLine::*cell) -> Cell {
        return [cell](LotReceipt& r) -> QString& { return r.Lines[0].*cell; };
    };
    auto taka = [](QString FinishLines::Taka::*cell) -> Cell {
        return [cell](LotReceipt& r) -> QString& { return r.Takas[0].*cell; };
    };
    const Stored cells[] = {
        { line(&LotReceiptLine::JobRate), lines, "JobRate", Meaning::Leading },
        { line(&LotReceiptLine::FinishPics), lines, "DespatchMtrs", Meaning::Leading },
        { line(&LotReceiptLine::WFinishPics), lines, "WFinishMtrs", Meaning::Leading },
        { line(&LotReceiptLine::DamagePics), lines, "DamageMtrs", Meaning::Leading },
        { line(&LotReceiptLine::GreyMtrs), lines, "GreyMtrs", Meaning::Leading },
        { line(&LotReceiptLine::GreyRate), lines, "GreyRate", Meaning::Leading },
        { line(&LotReceiptLine::GreyAmt), lines, "GreyAmount", Meaning::LeadingAmount },
        { line(&LotReceiptLine::JobAmt), lines, "JobAmount", Meaning::LeadingAmount },
        { line(&LotReceiptLine::Takas), lines, "Takas", Meaning::Leading },
        { line(&LotReceiptLine::LotPaltiNo), lines, "LotPaltiNo", Meaning::Whole },
        { taka(&FinishLines::Taka::GreyMtrs), takas, "GreyMtrs", Meaning::Leading },
        { taka(&FinishLines::Taka::FinishMtrs), takas, "SendMtrs", Meaning::Leading },
        { [](LotReceipt& r) -> QString& { return r.TripNo; }, "tbl_LotReceiveMan", "TripNo", Meaning::Whole },
    };
    // Runs on across both loops, giving each receipt a challan and invoice number of its own.
    int n = 0;
    for (const TypedTexts::Row& row : TypedTexts::Rows())
        for (const Stored& c : cells) {
            LotReceipt r = Receipt({ L("L1", "5") }, "T");
            r.ChallanNo = r.InvoiceNo = QStringLiteral("T") + QString::number(++n);
            r.Takas = { { QStringLiteral("5.00"), QStringLiteral("5"), QStringLiteral("1"), r.ChallanNo } };
            // Overwrites the cell after the line's derived values were filled in, and nothing is
            // computed again. The stored column therefore reflects this text and not a figure
            // worked out from other cells.
            c.Text(r) = row.Text;
            const bool amount = c.How == Meaning::LeadingAmount;
            // Save runs inside the callback, as the argument that supplies the serial, so the
            // receipt is written before the SELECT reads it and a refusal becomes part of the
            // outcome compared.
            const QString outcome = TypedTexts::Outcome([&] {
                const Value v = Db().Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE SrNo = ?")
                                                .arg(QLatin1String(c.Column), QLatin1String(c.Table)),
                    Save(r));
                // An amount goes through Money, which undoes the scaling of the stored integer;
                // any other figure is compared as a plain number.
                return amount ? v.ToMoney().ToText() : TypedTexts::Number(v.ToDouble());
            });
            EXPECT_EQ(outcome, TypedTexts::Expected(c.How, row))
                << c.Table << '.' << c.Column << " \"" << qPrintable(row.Text) << '"';
        }
    // A refused receipt left nothing behind.
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM tbl_LotReceiveMan m WHERE NOT EXISTS "
                                  "(SELECT 1 FROM tbl_LotReceiveTrn t WHERE t.SrNo = m.SrNo) OR NOT EXISTS "
                                  "(SELECT 1 FROM tbl_LotReceiveTrnTakaDet k WHERE k.SrNo = m.SrNo)")),
        QStringList { "0" });
}

// A receipt whose taka grid was never filled keeps one taka row of zeros, loaded as one empty
// row; a line whose item and job type have gone is loaded and kept by an update.
TEST_F(LotReceiptTest, NoTakasAndLinesWhoseMastersHaveGone)
{
    AddIssue(Db(), 1, 201, { { QStringLiteral("L1"), 1, 100 } });
    LotReceipt r = Receipt({ L("L1", "10"), L("L1", "5") });
    Save(r);
    // The placeholder row has row number 0 but still carries the lot of the first line.
    EXPECT_EQ(Rows(QStringLiteral("SELECT GreyMtrs, RowNo, SendMtrs, LotNo FROM tbl_LotReceiveTrnTakaDet")),
        QStringList { "0|0|0|L1" });
    // Removes the job types and items the stored lines refer to, leaving their codes in the lines
    // without a master record.
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1StyleMaster"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_ItemMaster"));
    auto loaded = LotReceipt::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Lines.size(), 2u);
    // The name is empty because it came from the master, while the job code is the line's own. An
    // update has to write the codes back from the loaded lines, as a name can no longer lead to
    // them.
    EXPECT_EQ(loaded->Lines[1].ItemName, QString());
    EXPECT_EQ(loaded->Lines[1].JobCode, QStringLiteral("1"));
    ASSERT_EQ(loaded->Takas.size(), 1u);
    EXPECT_EQ(loaded->ComputeTakaTotals().Count, 1);
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        loaded->WriteUpdate(Db(), 1);
        tx.Commit();
    }
    // Two rows with their codes intact show that the update neither drops such lines nor adds to
    // the ones already stored.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RowNo, ItemCode, StyleCode, DespatchMtrs FROM tbl_LotReceiveTrn "
                                  "ORDER BY RowNo")),
        (QStringList { "1|1|1|10", "2|1|1|5" }));
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        LotReceipt::WriteDelete(Db(), 1);
        tx.Commit();
    }
    // The lines and takas have to go with the header, or rows without a receipt would stay in
    // their tables.
    for (const char* table : { "tbl_LotReceiveMan", "tbl_LotReceiveTrn", "tbl_LotReceiveTrnTakaDet" })
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).ToInt(), 0) << table;
    EXPECT_FALSE(LotReceipt::Exists(Db(), 1));
    // Deleted at another workstation since it was shown: the update does not bring it back.
    EXPECT_THROW(loaded->WriteUpdate(Db(), 1), RecordChangedError);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_LotReceiveTrn")).ToInt(), 0);
}

// The receipt's lot list: one row per party, lot and palti with the latest issue line's item,
// design, rate and challan, the pieces of all the party's issue lines, and what is still out.
TEST_F(LotReceiptTest, ThePartysPendingLots)
{
    AddIssue(Db(), 1, 201, { { QStringLiteral("L1"), 1, 6 }, { QStringLiteral("L5"), 1, 2 } });
    AddIssue(Db(), 2, 201, { { QStringLiteral("L1"), 1, 4 } }, QStringLiteral("LI9"));
    // The later issue gets a design and rate that differ from those of the first, so the list
    // shows which of the two it took them from.
    Db().Execute(QStringLiteral("UPDATE tbl_LotIssueTrn SET DesignNo = 'E', Rate = 12 WHERE SrNo = 2"));
    AddIssue(Db(), 3, 202, { { QStringLiteral("L1"), 1, 5 } });
    // Brings back both pieces of L5, leaving 2 - 2 = 0, so the round must drop out of the list.
    AddReceipt(Db(), 1, 201, QStringLiteral("L5"), 1, 2);
    AddReceipt(Db(), 2, 202, QStringLiteral("L1"), 1, 1);

    const LookupKindDef* kind = LookupKinds::Find(QStringLiteral("LotReceiveEntryLotNo"));
    ASSERT_TRUE(kind);
    // Runs the lookup's own SQL for one party and joins the checked columns with '|'. The filter
    // "%" is the pattern that matches any text, so rows are left out by the query's other
    // conditions alone.
    auto pending = [&](int party) {
        QStringList rows;
        Statement st = Db().Prepare(kind->ListSql);
        st.Bind(QStringLiteral(":party"), party);
        st.Bind(QStringLiteral(":filter"), QStringLiteral("%"));
        // The figures as stored, as the dialog shows them.
        const auto shown = [&](const char* column) {
            // Reads the row the statement stands on, so it may be called only after a successful
            // Step. The lookup's Figures entry for the column decides the format: pieces and rate
            // show two decimals, the palti none.
            const QString name = QString::fromLatin1(column);
            return FigureText(st.Column(name), kind->Figures.value(name));
        };
        while (st.Step())
            rows << QStringList({ st.GetText(QStringLiteral("LotNo")), st.GetText(QStringLiteral("DesignNo")),
                                    shown("IssuePics"), shown("Rate"), shown("P"),
                                    QString::number(st.GetDouble(QStringLiteral("BalPics"))),
                                    st.GetText(QStringLiteral("ChallanNo")) })
                        .join(u'|');
        return rows;
    };
    // L5 came back whole; L1 went out in two issues; the other party's round is its own.
    EXPECT_EQ(pending(201), QStringList { "L1|E|10.00|12.00|1|10|LI9" });
    EXPECT_EQ(pending(202), QStringList { "L1|D|5.00|10.00|1|4|LI3" });
    // Three pieces back lower the balance from 10 to 7, while the issued pieces stay at 10.00:
    // receipts reduce what is out, not what was issued.
    AddReceipt(Db(), 3, 201, QStringLiteral("L1"), 1, 3);
    EXPECT_EQ(pending(201), QStringList { "L1|E|10.00|12.00|1|7|LI9" });
    // The three rounds are L1 and L5 of 201 and L1 of 202. The view still counts L5 at balance 0,
    // so it is the lookup's query that hides settled rounds.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT count(*) FROM qry_LotIssueReceiveBalLotWisePaltiWiseSummary"))
            .ToInt(),
        3);
}

} // namespace
