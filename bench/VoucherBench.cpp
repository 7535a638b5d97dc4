// Saving one cash receipt with all five add/less slots (12 ledger rows) into a company of the
// real template that already holds 10,000 vouchers: the serial drawn inside BEGIN IMMEDIATE, the
// balance check, the rows and the commit, as Save does. "NoFlush" leaves out the disk flush of
// the commit, which shows what the program itself spends.
// Goal: under 5 ms a voucher on an ordinary disk, judged beside its raw figure measured in the
// same run (BM_SaveVoucherFiveSlotsRaw): the rows one save adds, written again bare on SQLite's
// C API in one transaction with the same flush.
// Saving a 50-line journal (100 ledger rows, its header and 50 lines in one transaction) into the
// same company. Goal: under 5 ms on one core.
// Saving a cash receipt that settles 50 of its party's sale bills, in a company that also holds
// 10,000 sale bills of 200 parties: the two ledger rows, 50 receipts against bills, 50 settled-
// bill lines and 50 cleared marks in one transaction.
// Goal: under 5 ms a voucher on one core.
#include "BenchCompany.h"
#include "BenchSteps.h"

#include "vouchers/CashBankVoucher.h"
#include "vouchers/JournalVoucher.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A fresh company of the real template that already holds 10,000 vouchers.
struct VoucherCompany {
    QTemporaryDir Dir;
    Database Db;
    VoucherCompany()
    {
        BenchCompanyShape shape;
        shape.Vouchers = BenchSmokeRun() ? 200 : 10000;
        Db = MakeBenchCompany(Dir.filePath(QStringLiteral("DATA.Zorb")), shape);
    }
};

CashBankVoucher FiveSlots(int i)
{
    CashBankVoucher v(CashBankBook::CashReceipts());
    v.Date = QDate(2026, 4, 1).addDays(i % 365);
    v.FirstCode = 101 + i % 400;
    v.SecondCode = 1;
    v.Amount = Money::FromUnits(123450000 + i);
    v.VBNo = QStringLiteral("S-%1").arg(i);
    v.Discr = QStringLiteral("BEING CASH RECEIVED");
    for (int n = 0; n < 5; ++n)
        v.Slots[size_t(n)] = { 501 + n, Money::FromUnits((n % 2 ? -1 : 1) * (1000000 + n)) };
    return v;
}

void Save(benchmark::State& state, bool flush)
{
    const VoucherCompany c;
    TimeSaveNew(state, c.Db, flush, 0, [](int64_t i) { return FiveSlots(int(i)); });
}

void BM_SaveVoucherFiveSlotsRaw(benchmark::State& state)
{
    const VoucherCompany c;
    TimeRawWrites(state, c.Db, true, [&c] { FiveSlots(0).SaveNew(c.Db); });
}
BENCHMARK(BM_SaveVoucherFiveSlotsRaw)->Unit(benchmark::kMillisecond);

constexpr int BillParties = 200;
constexpr int BillsPerParty = 50;

// Sale bills S-1, S-2 ... of parties 101 to 300 in turn.
void AddSaleBills(const Database& db, int count)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    Statement bill = db.Prepare(
        QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, "
                       "DueDays, Type, MarkOutStandingCleared) VALUES (?, ?, ?, ?, ?, 30, 'SAL', '')"));
    for (int n = 1; n <= count; ++n) {
        bill.BindAll(n, QDate(2026, 4, 1).addDays(n % 300), QStringLiteral("S-%1").arg(n),
            101 + n % BillParties, Money::FromUnits(int64_t(50000 + n % 997) * 10000));
        bill.Exec();
        bill.Reset();
    }
    tx.Commit();
}

// A receipt from one party settling 50 of its bills, each in full and marked cleared.
CashBankVoucher FiftyBills(int i, int billCount)
{
    CashBankVoucher v(CashBankBook::CashReceipts());
    const int party = i % BillParties;
    v.Date = QDate(2026, 9, 1);
    v.FirstCode = 101 + party;
    v.SecondCode = 1;
    for (int k = 0, n = party == 0 ? BillParties : party; k < BillsPerParty && n <= billCount;
         ++k, n += BillParties) {
        CashBankVoucher::SettledBill b;
        b.SalPurSrNo = n;
        b.InvoiceDate = QDate(2026, 4, 1).addDays(n % 300);
        b.InvoiceNo = QStringLiteral("S-%1").arg(n);
        b.AccCode = v.FirstCode;
        b.InvoiceAmt = b.BalanceAmt = b.AdjustedAmt = Money::FromUnits(int64_t(50000 + n % 997) * 10000);
        b.DueDate = b.InvoiceDate.addDays(30);
        b.SalPurType = QStringLiteral("SAL");
        b.BillClear = QStringLiteral("Yes");
        v.Amount += b.AdjustedAmt;
        v.Bills.push_back(std::move(b));
    }
    return v;
}

void SaveSettling(benchmark::State& state, bool flush)
{
    const VoucherCompany c;
    const int bills = BenchSmokeRun() ? 1000 : BillParties * BillsPerParty;
    AddSaleBills(c.Db, bills);
    TimeSaveNew(state, c.Db, flush, 0, [bills](int64_t i) { return FiftyBills(int(i), bills); });
}

void BM_SaveReceiptSettlingFiftyBills(benchmark::State& state)
{
    SaveSettling(state, true);
}

void BM_SaveReceiptSettlingFiftyBillsNoFlush(benchmark::State& state)
{
    SaveSettling(state, false);
}

void BM_SaveVoucherFiveSlots(benchmark::State& state)
{
    Save(state, true);
}

void BM_SaveVoucherFiveSlotsNoFlush(benchmark::State& state)
{
    Save(state, false);
}

// The main account debited against 50 parties credited.
JournalVoucher FiftyLines(int i)
{
    JournalVoucher v;
    v.Date = QDate(2026, 4, 1).addDays(i % 365);
    v.MainCode = 101 + i % 400;
    v.Discr = QStringLiteral("BEING RATE DIFFERENCE");
    for (int n = 0; n < 50; ++n) {
        JournalVoucher::Line l;
        l.AccCode = 101 + (i + n + 1) % 500;
        l.BVNo = QStringLiteral("B-%1").arg(n);
        l.Discr = QStringLiteral("RATE DIFFERENCE ON BILL");
        l.Camt = Money::FromUnits(1234500 + n * 100);
        v.DbAmts += l.Camt;
        v.Lines.push_back(l);
    }
    return v;
}

void SaveJournal(benchmark::State& state, bool flush)
{
    const VoucherCompany c;
    TimeSaveNew(state, c.Db, flush, 0, [](int64_t i) { return FiftyLines(int(i)); });
    state.counters["ledger_rows"] = 100;
}

void BM_SaveJournalFiftyLines(benchmark::State& state)
{
    SaveJournal(state, true);
}

void BM_SaveJournalFiftyLinesNoFlush(benchmark::State& state)
{
    SaveJournal(state, false);
}

} // namespace

BENCHMARK(BM_SaveVoucherFiveSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveVoucherFiveSlotsNoFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJournalFiftyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJournalFiftyLinesNoFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReceiptSettlingFiftyBills)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReceiptSettlingFiftyBillsNoFlush)->Unit(benchmark::kMillisecond);
