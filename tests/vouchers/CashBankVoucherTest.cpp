#include "vouchers/CashBankVoucher.h"
#include "bills/SaleBill.h"
#include "platform/Recordset.h"
#include "vouchers/BillSettlement.h"

#include "VoucherTestSupport.h"

#include <random>

namespace {

using Row = LedgerRows::Row;

// A posted row as (TrnSrno, AccCode, RefAccCode, Damt, Camt) in rupees.
struct Posting {
    int TrnSrno;
    int64_t Acc;
    int64_t Ref;
    int64_t Debit;
    int64_t Credit;
    bool operator==(const Posting&) const = default;
};

std::vector<Posting> Postings(const std::vector<Row>& rows)
{
    std::vector<Posting> out;
    for (const Row& r : rows)
        out.push_back({ r.TrnSrno.value_or(0), r.AccCode, r.RefAccCode, r.Damt.Units() / Money::Scale,
            r.Camt.Units() / Money::Scale });
    return out;
}

void PrintTo(const Posting& p, std::ostream* os)
{
    *os << "{" << p.TrnSrno << ", " << p.Acc << ", " << p.Ref << ", " << p.Debit << ", " << p.Credit << "}";
}

class CashBankVoucherTest : public VoucherTest { };

// The rows of each book: the party and the cash or bank account, then the pair of each slot at
// 2n+1, 2n+2 whatever slots before it were left empty; a slot's sign decides its sides.
TEST_F(CashBankVoucherTest, RowsOfEachBookFollowThePostingTable)
{
    struct Case {
        const CashBankBook* Book;
        int64_t Party;
        int64_t Other;
        std::vector<std::pair<int, int64_t>> Slots; // slot number, rupees
        std::vector<Posting> Rows;
    };
    const std::vector<Case> cases = {
        // A receipt: the party credited, the cash debited; slot 3 alone at 7 and 8.
        { &CashBankBook::CashReceipts(), Ambica, Cash, { { 3, 20 } },
            { { 1, Ambica, Cash, 0, 1000 }, { 2, Cash, Ambica, 1000, 0 }, { 7, Discount, Ambica, 20, 0 },
                { 8, Ambica, Discount, 0, 20 } } },
        // -50 in a receipt credits the slot's account and debits the party.
        { &CashBankBook::SlipBook(), Ambica, Bank, { { 1, -50 } },
            { { 1, Ambica, Bank, 0, 1000 }, { 2, Bank, Ambica, 1000, 0 }, { 3, Discount, Ambica, 0, 50 },
                { 4, Ambica, Discount, 50, 0 } } },
        // A payment: the party debited, the cash credited; a positive slot credits its account.
        { &CashBankBook::CashPayments(), Bharat, Cash, { { 2, 30 }, { 5, -5 } },
            { { 1, Bharat, Cash, 1000, 0 }, { 2, Cash, Bharat, 0, 1000 }, { 5, Discount, Bharat, 0, 30 },
                { 6, Bharat, Discount, 30, 0 }, { 11, Discount, Bharat, 5, 0 },
                { 12, Bharat, Discount, 0, 5 } } },
        { &CashBankBook::ChequeBook(), Bharat, Bank, {},
            { { 1, Bharat, Bank, 1000, 0 }, { 2, Bank, Bharat, 0, 1000 } } },
    };
    for (const Case& c : cases) {
        CashBankVoucher v = Voucher(*c.Book, c.Party, c.Other, Money::Rupees(1000));
        for (const auto& [n, rupees] : c.Slots)
            v.Slots[size_t(n - 1)] = { Discount, Money::Rupees(rupees) };
        const int64_t srNo = Save(v);
        EXPECT_EQ(Postings(LedgerRows::ReadDocument(Db(), srNo, c.Book->Type)), c.Rows)
            << c.Book->Name.toStdString();
    }
}

TEST_F(CashBankVoucherTest, SlotsWithoutAccountOrAmountWriteNoRowsAndAmountZeroStillPosts)
{
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money());
    v.Slots[0] = { Discount, Money() }; // an account and 0
    v.Slots[1] = { 0, Money::Rupees(40) }; // an amount and no account
    const int64_t srNo = Save(v);
    EXPECT_EQ(Postings(LedgerRows::ReadDocument(Db(), srNo, QStringLiteral("CIR"))),
        (std::vector<Posting> { { 1, Ambica, Cash, 0, 0 }, { 2, Cash, Ambica, 0, 0 } }));
}

// Every row carries the voucher's columns; the cash books store no cheque number, the bank books
// the trimmed one; the cash or bank row trims the narration.
TEST_F(CashBankVoucherTest, ColumnsOfEveryRow)
{
    for (const CashBankBook* book : { &CashBankBook::CashPayments(), &CashBankBook::ChequeBook() }) {
        CashBankVoucher v = Voucher(
            *book, Bharat, book->Bank ? Bank : Cash, Money::FromText(QStringLiteral("1234.56")).value());
        v.ChqDdNo = QStringLiteral(" 000451 ");
        v.VBNo = QStringLiteral("B-7");
        v.Discr = QStringLiteral("  PAID IN FULL ");
        v.Slots[0] = { Discount, Money::Rupees(4) };
        const int64_t srNo = Save(v);
        const auto rows = LedgerRows::ReadDocument(Db(), srNo, book->Type);
        ASSERT_EQ(rows.size(), 4u);
        for (const Row& r : rows) {
            EXPECT_EQ(r.SrNo, srNo);
            EXPECT_EQ(r.Date, QDate(2026, 5, 10));
            EXPECT_EQ(r.BVNo.value_or(QStringLiteral("null")), QStringLiteral("BillNo: B-7"));
            EXPECT_EQ(r.ChqDdNo.value_or(QStringLiteral("null")),
                book->Bank ? QStringLiteral("000451") : QString());
            EXPECT_EQ(r.Discr.value_or(QString()),
                r.TrnSrno == 2 ? QStringLiteral("PAID IN FULL") : QStringLiteral("  PAID IN FULL "));
        }
    }
    // No voucher number: an empty BVNo.
    const int64_t srNo = Save(Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(5)));
    EXPECT_EQ(LedgerRows::ReadDocument(Db(), srNo, QStringLiteral("CIR"))
                  .front()
                  .BVNo.value_or(QStringLiteral("null")),
        QString());
}

TEST_F(CashBankVoucherTest, LoadClosesUpTheSlotsAndGivesBackTheVoucher)
{
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(900));
    v.Slots[2] = { Interest, Money::Rupees(-15) };
    v.VBNo = QStringLiteral("S-12");
    v.Discr = QStringLiteral("PART PAYMENT");
    const int64_t srNo = Save(v);
    const auto back = CashBankVoucher::Load(Db(), CashBankBook::CashReceipts(), srNo);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->FirstCode, Ambica);
    EXPECT_EQ(back->SecondCode, Cash);
    EXPECT_EQ(back->Amount, Money::Rupees(900));
    EXPECT_EQ(back->Slots[0], (CashBankVoucher::Slot { Interest, Money::Rupees(-15) }));
    EXPECT_EQ(back->Slots[2], CashBankVoucher::Slot {});
    // A voucher without bill lines keeps its number (the prefix taken off), so an update keeps it.
    EXPECT_EQ(back->VBNo, QStringLiteral("S-12"));
    EXPECT_EQ(back->Discr, QStringLiteral("PART PAYMENT"));

    // All five slots come back as they were.
    CashBankVoucher all = Voucher(CashBankBook::ChequeBook(), Bharat, Bank, Money::Rupees(50));
    const int64_t accounts[] = { Discount, Interest, Freight, Brokerage, RoundOff };
    for (int i = 0; i < 5; ++i)
        all.Slots[size_t(i)] = { accounts[i], Money::Rupees(i % 2 ? -(i + 1) : i + 1) };
    const int64_t bcb = Save(all);
    EXPECT_EQ(Count(QStringLiteral("SELECT max(TrnSrno) FROM tbl_TrnMan WHERE Type = 'BCB'")), 12);
    EXPECT_EQ(CashBankVoucher::Load(Db(), CashBankBook::ChequeBook(), bcb)->Slots, all.Slots);
    EXPECT_FALSE(CashBankVoucher::Load(Db(), CashBankBook::ChequeBook(), 99).has_value());
}

// The rules in their order, each failed one once.
TEST_F(CashBankVoucherTest, ValidationRulesInTheirOrder)
{
    const CompanyContext& company = State().Company;
    const QString both = QStringLiteral("Both Seleced Account Same ...");
    const QString party = QStringLiteral("Party Not Entered...");
    const QString range = QStringLiteral("Date Out Of Range...");
    struct Case {
        const CashBankBook* Book;
        int64_t First;
        int64_t Second;
        QDate Date;
        int64_t Adjusted; // rupees adjusted against a bill, on an amount of 100
        QStringList Messages;
        int SlotWithoutAccount = 0; // a slot (1..5) given an amount and no account
    };
    const std::vector<Case> cases = {
        { &CashBankBook::CashReceipts(), 0, 0, QDate(2026, 5, 1), 0, { both, party, party } },
        { &CashBankBook::CashReceipts(), Ambica, 0, QDate(2026, 5, 1), 0, { party } },
        { &CashBankBook::CashReceipts(), 0, Cash, QDate(2026, 5, 1), 0, { party } },
        { &CashBankBook::CashReceipts(), Ambica, Ambica, QDate(2026, 5, 1), 0, { both } },
        { &CashBankBook::CashPayments(), Cash, Bharat, QDate(2027, 4, 1), 0, { range } },
        { &CashBankBook::CashPayments(), Cash, Bharat, QDate(2026, 3, 31), 0, { range } },
        { &CashBankBook::CashPayments(), Cash, Bharat, QDate(2027, 3, 31), 100, {} },
        { &CashBankBook::CashReceipts(), Ambica, Cash, QDate(2026, 4, 1), 101,
            { QStringLiteral("Adjusted Amount cannot be greater than Received Amount") } },
        { &CashBankBook::SlipBook(), Ambica, Bank, QDate(2026, 4, 1), 101,
            { QStringLiteral("Adjusted Amount cannot be greater than Received Amount") } },
        { &CashBankBook::CashPayments(), Cash, Bharat, QDate(2026, 4, 1), 101,
            { QStringLiteral("Adjusted Amount cannot be greater than Payment Amount") } },
        { &CashBankBook::ChequeBook(), Bank, Bharat, QDate(), 101,
            { range, QStringLiteral("Adjusted Amount cannot be greater than Cheque Amount") } },
        { &CashBankBook::CashReceipts(), Ambica, Cash, QDate(2026, 4, 1), -30,
            { QStringLiteral("Adj Amt Cannot Be Negative...  Row No. = 1") } },
        { &CashBankBook::ChequeBook(), Bank, Bharat, QDate(2026, 4, 1), 0,
            { QStringLiteral("Add / Less Account Not Entered...  Slot No. = 5") }, 5 },
        { &CashBankBook::CashReceipts(), 0, Cash, QDate(2026, 4, 1), 0,
            { party, QStringLiteral("Add / Less Account Not Entered...  Slot No. = 1") }, 1 },
    };
    for (const Case& c : cases) {
        CashBankVoucher v(*c.Book);
        v.FirstCode = c.First;
        v.SecondCode = c.Second;
        v.Date = c.Date;
        v.Amount = Money::Rupees(100);
        if (c.Adjusted) {
            CashBankVoucher::SettledBill b;
            b.AdjustedAmt = Money::Rupees(c.Adjusted);
            v.Bills.push_back(b);
        }
        if (c.SlotWithoutAccount)
            v.Slots[size_t(c.SlotWithoutAccount - 1)].Amount = Money::Rupees(1);
        EXPECT_EQ(v.CheckRules(company), c.Messages)
            << c.Book->Name.toStdString() << " " << c.First << "/" << c.Second;
    }
}

// Serials are counted per book, drawn as the highest plus one at the moment of saving.
TEST_F(CashBankVoucherTest, SerialsPerBookAndUpdateUnderTheSameSerial)
{
    EXPECT_EQ(Save(Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(1))), 1);
    EXPECT_EQ(Save(Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(2))), 2);
    EXPECT_EQ(Save(Voucher(CashBankBook::CashPayments(), Cash, Bharat, Money::Rupees(3))), 1);
    EXPECT_TRUE(CashBankVoucher::Delete(Db(), CashBankBook::CashReceipts(), 1));
    EXPECT_EQ(CashBankVoucher::Serials(Db(), CashBankBook::CashReceipts()), std::vector<int64_t> { 2 });
    EXPECT_EQ(Save(Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(4))), 3);
    // Deleting receipt 2 leaves payment 1 and every placeholder.
    EXPECT_TRUE(CashBankVoucher::Delete(Db(), CashBankBook::CashReceipts(), 2));
    EXPECT_FALSE(CashBankVoucher::Delete(Db(), CashBankBook::CashReceipts(), 2));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'CEP'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'ZZZ'")), 14);

    // The only voucher of a book rewritten under its serial.
    CashBankVoucher v = *CashBankVoucher::Load(Db(), CashBankBook::CashPayments(), 1);
    v.Amount = Money::Rupees(30);
    v.Slots[1] = { Freight, Money::Rupees(2) };
    v.Rewrite(Db(), 1);
    EXPECT_EQ(CashBankVoucher::Serials(Db(), CashBankBook::CashPayments()), std::vector<int64_t> { 1 });
    const auto back = CashBankVoucher::Load(Db(), CashBankBook::CashPayments(), 1);
    EXPECT_EQ(back->Amount, Money::Rupees(30));
    EXPECT_EQ(back->Slots[0], (CashBankVoucher::Slot { Freight, Money::Rupees(2) }));
    // A voucher deleted elsewhere is not written again by an update.
    EXPECT_THROW(v.Rewrite(Db(), 7), RecordChangedError);
    EXPECT_FALSE(CashBankVoucher::Exists(Db(), CashBankBook::CashPayments(), 7));
}

// An update keeps the bank's reconciliation of the rows it does not change.
TEST_F(CashBankVoucherTest, UpdateKeepsTheReconciliationOfUnchangedRows)
{
    CashBankVoucher v = Voucher(CashBankBook::SlipBook(), Ambica, Bank, Money::Rupees(500));
    v.ChqDdNo = QStringLiteral("771");
    v.Slots[0] = { Discount, Money::Rupees(10) };
    const int64_t srNo = Save(v);
    Db().Execute(QStringLiteral("UPDATE tbl_TrnMan SET Reconciled = 1, ReconciledDate = '2026-05-20' "
                                "WHERE Type = 'BSB' AND SrNo = ?"),
        srNo);
    v.Discr = QStringLiteral("NARRATION ONLY");
    v.Slots[0].Amount = Money::Rupees(12);
    v.Rewrite(Db(), srNo);
    for (const Row& r : LedgerRows::ReadDocument(Db(), srNo, QStringLiteral("BSB"))) {
        const bool unchanged = r.TrnSrno <= 2;
        EXPECT_EQ(r.Reconciled, unchanged) << *r.TrnSrno;
        EXPECT_EQ(r.ReconciledDate, unchanged ? QDate(2026, 5, 20) : QDate()) << *r.TrnSrno;
    }
}

// Settled bills: a receipt against each, a line each, the cleared marks; a delete takes them all
// back, and bills of another party or an opening bill with the same number keep their marks.
TEST_F(CashBankVoucherTest, SettledBillsAreStoredAndUndoneWithTheVoucher)
{
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, AccCode, MarkOutStandingCleared) VALUES"
        " (1, 'SAL', '101', 101, ''), (2, 'SAL', '102', 101, ''), (3, 'SAL', '101', 102, 'Yes');"
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, MarkOutStandingCleared) "
        "VALUES"
        " (4, 1, 'OpSales', '101', 'Yes');"));
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(2000));
    v.VBNo = QStringLiteral("typed over");
    auto bill = [](int64_t srNo, const char* no, int64_t adjusted, bool clear) {
        CashBankVoucher::SettledBill b;
        b.SalPurSrNo = srNo;
        b.InvoiceDate = QDate(2026, 4, 20);
        b.InvoiceNo = QString::fromLatin1(no);
        b.AccCode = Ambica;
        b.InvoiceAmt = Money::Rupees(1000);
        b.BalanceAmt = Money::Rupees(1000);
        b.AdjustedAmt = Money::Rupees(adjusted);
        b.SalPurType = QStringLiteral("SAL");
        b.BillClear = clear ? QStringLiteral("Yes") : QString();
        return b;
    };
    v.Bills = { bill(1, "101", 1000, true), bill(2, "102", 950, false) };
    const int64_t srNo = Save(v);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay WHERE RecPayType = 'CIR' AND "
                                   "PartyCode = 101 AND RecPaySrNo = 1")),
        2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(RowNo || ':' || InvoiceNo, ' ') FROM "
                                         "tbl_CashBankEntryTrn WHERE Type = 'CIR' AND SrNo = 1"))
                  .ToText(),
        QStringLiteral("1:101 2:102"));
    auto marks = [this] {
        return Db()
            .Scalar(
                QStringLiteral("SELECT group_concat(SrNo || '=' || MarkOutStandingCleared, ' ') FROM "
                               "(SELECT SrNo, MarkOutStandingCleared FROM tbl_SalMan UNION ALL SELECT SrNo, "
                               "MarkOutStandingCleared FROM tbl_OpSalPurBillWisePendingTrn ORDER BY SrNo)"))
            .ToText();
    };
    EXPECT_EQ(marks(), QStringLiteral("1=Yes 2= 3=Yes 4=Yes"));
    // Shown again: the bills come back, and the voucher number as it was stored.
    const auto back = CashBankVoucher::Load(Db(), CashBankBook::CashReceipts(), srNo);
    EXPECT_EQ(back->Bills, v.Bills);
    EXPECT_EQ(back->VBNo, QStringLiteral("typed over"));
    EXPECT_EQ(back->ClearDifference(), Money());
    EXPECT_EQ(back->PayOutstanding(), Money::Rupees(50));

    EXPECT_TRUE(CashBankVoucher::Delete(Db(), CashBankBook::CashReceipts(), srNo));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_CashBankEntryTrn")), 0);
    EXPECT_EQ(marks(), QStringLiteral("1= 2= 3=Yes 4=Yes"));
}

// A voucher records its receipts against the bills its lines name, a bill of its party by its
// type, serial and number: once such a bill is deleted, or its serial taken by another bill, the
// line names no bill of the party and is refused by name, never recorded against another bill.
TEST_F(CashBankVoucherTest, ALineWhoseBillIsGoneIsRefusedByName)
{
    AddBills();
    CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(1500));
    auto bill = [](const char* type, int64_t srNo, const char* no) {
        CashBankVoucher::SettledBill b;
        b.SalPurType = QString::fromLatin1(type);
        b.SalPurSrNo = srNo;
        b.InvoiceNo = QString::fromLatin1(no);
        b.AccCode = Ambica;
        b.AdjustedAmt = Money::Rupees(500);
        return b;
    };
    v.Bills = { bill("SAL", 2, "102"), bill("OpSales", 1, "101"), bill("SAL", 1, " 101") };
    EXPECT_TRUE(v.BillMessages(Db()).isEmpty());
    const QString gone102 = QStringLiteral("Bill No. 102 No Longer Exists For This Party...");
    struct Case {
        const char* What;
        const char* Sql;
        QStringList Messages;
    };
    const Case cases[] = {
        { "deleted", "DELETE FROM tbl_SalMan WHERE SrNo = 2", { gone102 } },
        { "serial and number taken by another party's bill",
            "UPDATE tbl_SalMan SET AccCode = 102 WHERE SrNo = 2", { gone102 } },
        { "serial taken by another number", "UPDATE tbl_SalMan SET BVNo = '109' WHERE SrNo = 2",
            { gone102 } },
        { "an opening bill's document gone",
            "DELETE FROM tbl_OpSalPurBillWisePendingMan WHERE SrNo = 1 AND Type = 'OpSales'",
            { QStringLiteral("Bill No. 101 No Longer Exists For This Party...") } },
    };
    for (const Case& c : cases) {
        Transaction tx(Db());
        Db().Execute(QString::fromLatin1(c.Sql));
        EXPECT_EQ(v.BillMessages(Db()), c.Messages) << c.What;
    }
}

// Receipt 1 clears Ambica's bill A1 (serial 1); A1 is deleted with the receipts recorded against
// it, and Bharat's bill B1 takes serial 1 and is marked cleared by hand. The receipt keeps its
// money, no longer adjusted against any bill, and deleting it leaves B1's mark alone; so does a
// settled-bill line an earlier version left behind when it deleted A1.
TEST_F(CashBankVoucherTest, DeletingABillTakesItsSettlementLinesAndNoOtherBillsMark)
{
    struct Case {
        const char* What;
        bool LineLeftBehind;
    };
    for (const Case c :
        { Case { "bill deleted now", false }, Case { "line left by an earlier version", true } }) {
        SCOPED_TRACE(c.What);
        Transaction undo(Db());
        Db().ExecScript(QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, Type) "
                                       "VALUES (1, '2026-04-10', 'A1', 101, 5000000, 'SAL');"));
        CashBankVoucher v = Voucher(CashBankBook::CashReceipts(), Ambica, Cash, Money::Rupees(500));
        CashBankVoucher::SettledBill a1;
        a1.SalPurSrNo = 1;
        a1.InvoiceNo = QStringLiteral("A1");
        a1.AccCode = Ambica;
        a1.InvoiceAmt = a1.BalanceAmt = a1.AdjustedAmt = Money::Rupees(500);
        a1.SalPurType = QStringLiteral("SAL");
        a1.BillClear = QStringLiteral("Yes");
        v.Bills = { a1 };
        const int64_t receipt = Save(v);
        ASSERT_EQ(Db().Scalar(QStringLiteral("SELECT MarkOutStandingCleared FROM tbl_SalMan")).ToText(),
            QStringLiteral("Yes"));

        ASSERT_TRUE(SaleBill::Delete(Db(), SaleBill::Kind::Credit, 1));
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay")), 0);
        const auto kept = CashBankVoucher::Load(Db(), CashBankBook::CashReceipts(), receipt);
        ASSERT_TRUE(kept.has_value());
        EXPECT_TRUE(kept->Bills.empty());
        EXPECT_EQ(kept->PayOutstanding(), Money::Rupees(500));
        if (c.LineLeftBehind)
            Db().Execute(
                QStringLiteral("INSERT INTO tbl_CashBankEntryTrn (SrNo, Type, SalPurSrNo, InvoiceNo, "
                               "AccCode, InvoiceAmt, BalanceAmt, AdjustedAmt, SalPurType, BillClear, "
                               "RowNo) VALUES (?, 'CIR', 1, 'A1', 101, 5000000, 5000000, 5000000, "
                               "'SAL', 'Yes', 1)"),
                receipt);

        ASSERT_EQ(SaleBill::NextSerial(Db(), SaleBill::Kind::Credit), 1);
        Db().ExecScript(QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, Type) "
                                       "VALUES (1, '2026-05-01', 'B1', 102, 7000000, 'SAL');"));
        BillSettlement::MarkBill(Db(), QStringLiteral("SAL"), 1, QStringLiteral("B1"), true);
        EXPECT_TRUE(CashBankVoucher::Delete(Db(), CashBankBook::CashReceipts(), receipt));
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT BVNo || '=' || MarkOutStandingCleared FROM tbl_SalMan"))
                      .ToText(),
            QStringLiteral("B1=Yes"));
    }
}

// D: the balances of the bills marked cleared less what is adjusted on them; Enter in a slot
// proposes what is left for the next one.
TEST_F(CashBankVoucherTest, SlotProposalsCloseTheDifference)
{
    CashBankVoucher v(CashBankBook::CashReceipts());
    CashBankVoucher::SettledBill cleared;
    cleared.BalanceAmt = Money::FromText(QStringLiteral("1000.00")).value();
    cleared.AdjustedAmt = Money::Rupees(950);
    cleared.BillClear = QStringLiteral("Yes");
    CashBankVoucher::SettledBill open = cleared;
    open.BillClear.clear();
    v.Bills = { cleared, open };
    const Money d = v.ClearDifference();
    EXPECT_EQ(d, Money::Rupees(50));
    using A = std::array<Money, 5>;
    EXPECT_EQ(CashBankVoucher::OpenDifference(A { Money::Rupees(20) }, 1, d), Money::Rupees(30));
    EXPECT_EQ(
        CashBankVoucher::OpenDifference(A { Money::Rupees(20), Money::Rupees(30) }, 2, d), std::nullopt);
    EXPECT_EQ(
        CashBankVoucher::OpenDifference(A { Money::Rupees(20), Money::Rupees(30), Money::Rupees(5) }, 5, d),
        Money::Rupees(-5));
    // Without bills D is 0: a first slot of 50 proposes -50 for the second.
    EXPECT_EQ(CashBankVoucher::OpenDifference(A { Money::Rupees(50) }, 1, Money()), Money::Rupees(-50));
}

TEST_F(CashBankVoucherTest, DateProposals)
{
    const CashBankBook& book = CashBankBook::CashPayments();
    const QDate today(2026, 6, 15);
    EXPECT_EQ(CashBankVoucher::ProposedDate(Db(), book, today), std::nullopt);
    Save(Voucher(book, Bharat, Cash, Money::Rupees(1), QDate(2026, 7, 1)));
    Save(Voucher(book, Bharat, Cash, Money::Rupees(1), QDate(2026, 5, 3)));
    // The book's last voucher by serial, not the latest date.
    EXPECT_EQ(CashBankVoucher::ProposedDate(Db(), book, today), QDate(2026, 5, 3));
    Db().Execute(QStringLiteral("UPDATE tbl_TrnMan SET Date = NULL WHERE Type = 'CEP' AND SrNo = 2"));
    EXPECT_EQ(CashBankVoucher::ProposedDate(Db(), book, today), today);
}

TEST_F(CashBankVoucherTest, ChequeNumbers)
{
    const std::pair<const char*, const char*> numbers[]
        = { { "000123", "124" }, { "ABC12", "1" }, { "", "1" }, { "12/A", "13" }, { " 99", "100" },
              { "99999999999999999999", "100000000000000000000" } };
    for (const auto& [last, next] : numbers)
        EXPECT_EQ(CashBankVoucher::NextNumber(QString::fromLatin1(last)), QString::fromLatin1(next)) << last;

    const CashBankBook& book = CashBankBook::ChequeBook();
    EXPECT_EQ(CashBankVoucher::NextChequeNo(Db(), Bank), QString()); // the bank's first cheque
    auto cheque = [&](const char* no) {
        CashBankVoucher v = Voucher(book, Bharat, Bank, Money::Rupees(10));
        v.ChqDdNo = QString::fromLatin1(no);
        Save(v);
    };
    cheque("900");
    cheque("500");
    // The latest voucher by serial wins over the highest number.
    EXPECT_EQ(CashBankVoucher::NextChequeNo(Db(), Bank), QStringLiteral("501"));
    cheque("000123");
    EXPECT_EQ(CashBankVoucher::NextChequeNo(Db(), Bank), QStringLiteral("124"));
    cheque("SBI");
    EXPECT_EQ(CashBankVoucher::NextChequeNo(Db(), Bank), QStringLiteral("1"));
    // The cash account has no cheque voucher: nothing is proposed.
    EXPECT_EQ(CashBankVoucher::NextChequeNo(Db(), Cash), QString());
}

// Random vouchers of any book, amount 0 too, any slots with either sign: stored and shown again
// they are the same voucher with the slots closed up, and their rows balance.
TEST_F(CashBankVoucherTest, RandomVouchersComeBackWithTheirSlotsClosedUp)
{
    std::mt19937 random(20260615);
    const CashBankBook* books[] = { &CashBankBook::CashReceipts(), &CashBankBook::CashPayments(),
        &CashBankBook::SlipBook(), &CashBankBook::ChequeBook() };
    const int64_t slotAccounts[] = { Discount, Interest, Freight, Brokerage, RoundOff, Bharat };
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    for (int i = 0; i < 300; ++i) {
        const CashBankBook& book = *books[pick(4)];
        CashBankVoucher v = Voucher(book, Ambica, book.Bank ? Bank : Cash,
            pick(5) == 0 ? Money() : Money::FromUnits(int64_t(pick(10000000)) * 100),
            QDate(2026, 4, 1).addDays(pick(365)));
        v.ChqDdNo = book.Bank ? QString::number(pick(100000)) : QString();
        v.VBNo = pick(2) ? QString() : QStringLiteral("V-%1").arg(i);
        v.Discr = QStringLiteral("RANDOM %1").arg(i);
        for (CashBankVoucher::Slot& s : v.Slots) {
            const int kind = pick(4);
            s.Code = kind == 0 ? 0 : slotAccounts[pick(6)];
            s.Amount = kind == 1 ? Money() : Money::FromUnits((int64_t(pick(200000)) - 100000) * 100);
        }
        const int64_t srNo = Save(v);

        std::vector<CashBankVoucher::Slot> expected;
        for (const CashBankVoucher::Slot& s : v.Slots)
            if (s.Posted())
                expected.push_back(s);
        expected.resize(5);
        const auto back = CashBankVoucher::Load(Db(), book, srNo);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->FirstCode, v.FirstCode);
        EXPECT_EQ(back->SecondCode, v.SecondCode);
        EXPECT_EQ(back->Amount, v.Amount);
        EXPECT_EQ(back->Date, v.Date);
        EXPECT_EQ(back->ChqDdNo, v.ChqDdNo);
        EXPECT_EQ(back->VBNo, v.VBNo);
        EXPECT_EQ(back->Discr, v.Discr);
        EXPECT_EQ(std::vector<CashBankVoucher::Slot>(back->Slots.begin(), back->Slots.end()), expected) << i;

        Money debits, credits;
        for (const Row& r : LedgerRows::ReadDocument(Db(), srNo, book.Type)) {
            debits += r.Damt;
            credits += r.Camt;
            EXPECT_TRUE(r.Damt.IsZero() || r.Camt.IsZero());
        }
        EXPECT_EQ(debits, credits) << i;
    }
}

} // namespace
