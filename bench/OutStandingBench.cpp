// The outstanding bills of one party in a company of 200 parties that holds 10,000 sale bills,
// 10,000 purchase bills (half general purchase), 3,000 opening bills of each book over two
// lines each, and a receipt or payment against every other bill:
// - the bill-wise list a receipt settles (sale bills) and a payment settles (purchase and
//   general purchase bills together), as the voucher window asks for it;
// - the list of the window that marks bills cleared, for a sale and a purchase book.
// Goal: under 10 ms a list on one core, so that moving to a party's bills shows them at once.
#include "BenchCompany.h"

#include "db/SavedQueries.h"
#include "vouchers/MarkOutStandingAsCleared.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Parties = 200;

struct Company {
    QTemporaryDir Dir;
    Database Db;
};

void Fill(const Database& db, int bills, int openingBills)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    Statement sale = db.Prepare(
        QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type, "
                       "MarkOutStandingCleared) VALUES (?, ?, ?, ?, ?, 30, 'SAL', '')"));
    Statement purchase = db.Prepare(
        QStringLiteral("INSERT INTO tbl_PurMan (SrNo, Date, BVNo, AccCode, InvoiceAmt, DueDays, Type, "
                       "MarkOutStandingCleared) VALUES (?, ?, ?, ?, ?, 30, ?, '')"));
    Statement paid = db.Prepare(
        QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, "
                       "RecPayDate, RecPayAmount) VALUES (?, ?, ?, ?, ?, ?)"));
    const QDate start(2026, 4, 1);
    for (int n = 1; n <= bills; ++n) {
        const int party = 101 + n % Parties;
        const auto amount = Money::FromUnits(int64_t(50000 + n % 997) * 10000);
        sale.BindAll(n, start.addDays(n % 300), QStringLiteral("S-%1").arg(n), party, amount);
        sale.Exec();
        sale.Reset();
        const QString type = n % 2 ? QStringLiteral("PUR") : QStringLiteral("GPR");
        purchase.BindAll(n, start.addDays(n % 300), QStringLiteral("P-%1").arg(n), party, amount, type);
        purchase.Exec();
        purchase.Reset();
        if (n % 2 == 0) {
            paid.BindAll(n, party, QStringLiteral("SAL"), QStringLiteral("S-%1").arg(n),
                start.addDays(n % 300 + 10), Money::FromUnits(10000000));
            paid.Exec();
            paid.Reset();
            paid.BindAll(n, party, type, QStringLiteral("P-%1").arg(n), start.addDays(n % 300 + 10),
                Money::FromUnits(10000000));
            paid.Exec();
            paid.Reset();
        }
    }
    // One opening document a party and book, its bills over two lines each.
    Statement man = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_OpSalPurBillWisePendingMan (SrNo, Type, PartyCode) VALUES (?, ?, ?)"));
    Statement trn = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_OpSalPurBillWisePendingTrn (SrNo, RowNo, Type, BillNo, BillDate, DueDate, BillAmt, "
        "RecPayAmt, MarkOutStandingCleared) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"));
    for (const char* book : { "OpSales", "OpPurchase", "OpGenPur" }) {
        const QString type = QString::fromLatin1(book);
        for (int p = 0; p < Parties; ++p) {
            man.BindAll(p + 1, type, 101 + p);
            man.Exec();
            man.Reset();
        }
        for (int n = 0; n < openingBills; ++n) {
            const QDate date = QDate(2025, 4, 1).addDays(n % 360);
            for (int row = 1; row <= 2; ++row) {
                trn.BindAll(n % Parties + 1, n * 2 + row, type, QStringLiteral("O-%1").arg(n), date,
                    date.addDays(30), Money::FromUnits(row == 1 ? 40000000 : 0), Money::FromUnits(1000000));
                trn.Exec();
                trn.Reset();
            }
        }
    }
    tx.Commit();
}

Company& Shared()
{
    static Company* c = [] {
        auto* made = new Company;
        BenchCompanyShape shape;
        shape.Vouchers = BenchSmokeRun() ? 100 : 1000;
        made->Db = MakeBenchCompany(made->Dir.filePath(QStringLiteral("DATA.Zorb")), shape);
        Fill(made->Db, BenchSmokeRun() ? 500 : 10000, BenchSmokeRun() ? 150 : 3000);
        SavedQueries::CreateViews(made->Db);
        return made;
    }();
    return *c;
}

int64_t RunBillWise(const Database& db, const QString& query, int i)
{
    Statement st = SavedQuery(db, query);
    st.Bind(QStringLiteral(":RecPayUpTo"), QDate(2027, 3, 31));
    st.Bind(QStringLiteral(":BillUpTo"), QDate(2027, 3, 31));
    st.Bind(QStringLiteral(":DueUpTo"), QDate(2027, 3, 31));
    st.Bind(QStringLiteral(":AboveBalance"), int64_t(0));
    st.Bind(QStringLiteral(":PartyCode"), int64_t(101 + i % Parties));
    int64_t rows = 0;
    while (st.Step())
        ++rows;
    return rows;
}

void BillWise(benchmark::State& state, const QString& query)
{
    const Database& db = Shared().Db;
    int i = 0;
    int64_t rows = 0;
    for (auto _ : state)
        rows += RunBillWise(db, query, i++);
    state.counters["rows"] = double(rows) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_BillWiseSalesOfAParty(benchmark::State& state)
{
    BillWise(state, QStringLiteral("qry_OutStandingSalesBillWiseTotRecAndTotBal"));
}
BENCHMARK(BM_BillWiseSalesOfAParty)->Unit(benchmark::kMillisecond);

void BM_BillWisePurchasesOfAParty(benchmark::State& state)
{
    BillWise(state, QStringLiteral("qry_OutStandingGenAndPurchaseBillWiseTotPaidAndTotBal"));
}
BENCHMARK(BM_BillWisePurchasesOfAParty)->Unit(benchmark::kMillisecond);

void MarkClear(benchmark::State& state, const MarkOutStandingAsCleared::Book& book)
{
    const Database& db = Shared().Db;
    int i = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        Recordset r = MarkOutStandingAsCleared::List(
            db, book, 101 + i++ % Parties, QDate(2025, 4, 1), QDate(2027, 3, 31));
        rows += r.RecordCount();
    }
    state.counters["rows"] = double(rows) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_MarkClearSalesOfAParty(benchmark::State& state)
{
    MarkClear(state, MarkOutStandingAsCleared::Sales());
}
BENCHMARK(BM_MarkClearSalesOfAParty)->Unit(benchmark::kMillisecond);

void BM_MarkClearPurchasesOfAParty(benchmark::State& state)
{
    MarkClear(state, MarkOutStandingAsCleared::Purchase());
}
BENCHMARK(BM_MarkClearPurchasesOfAParty)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
