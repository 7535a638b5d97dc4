// The outstanding bills of one party in a company of 200 parties that holds 10,000 sale bills,
// 10,000 purchase bills (half general purchase), 3,000 opening bills of each book over two
// lines each, and a receipt or payment against every other bill:
// - the bill-wise list a receipt settles (sale bills) and a payment settles (purchase and
//   general purchase bills together), as the voucher window asks for it;
// - the list of the window that marks bills cleared, for a sale and a purchase book.
// Goal: under 10 ms a list on one core, so that moving to a party's bills shows them at once;
// judged beside the same bills read bare in the same run (`...Raw`).
// The outstanding bills report over 10,000 bills of each book, each received or paid once: the
// sale book's query read whole, and the fills of its table for the open bills and all bills of
// the sale book and the open bills of the purchase book.
// Goal: under 500 ms a fill on one core, judged beside the sale book's query read whole; the
// query itself beside the same statement stepped bare (BM_OutStandingSalesQueryRaw).
// The report as the user waits for it (BM_OutStandingSalesPreview): the window's Reports over
// every party, the table filled, some 500 pages laid out, the preview shown and its first page
// painted, offscreen. Goal: under 500 ms.
#include "BenchRuns.h"
#include "BenchSteps.h"
#include "OutStandingBenchCompany.h"

#include "db/ProgramState.h"
#include "finalaccounts/frmOutStandingDueReports.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include "db/SavedQueries.h"
#include "finalaccounts/OutStandingFill.h"
#include "platform/HeapSettings.h"
#include "vouchers/MarkOutStandingAsCleared.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Parties = 200;

struct Company {
    QTemporaryDir Dir;
    Database Db;
};

Company& Shared()
{
    static Company* c = [] {
        auto* made = new Company;
        OutStandingBenchShape shape;
        shape.Company.Vouchers = BenchSmokeRun() ? 100 : 1000;
        if (BenchSmokeRun()) {
            shape.SaleBills = shape.PurchaseBills = 500;
            shape.OpeningBills = 150;
        }
        made->Db = MakeOutStandingBenchCompany(made->Dir.filePath(QStringLiteral("DATA.Zorb")), shape);
        SavedQueries::CreateViews(made->Db);
        return made;
    }();
    return *c;
}

// The report's company: 10,000 bills of each book, each received or paid once.
Company& ReportCompany()
{
    static Company* c = [] {
        auto* made = new Company;
        OutStandingBenchShape shape;
        shape.Company.Vouchers = BenchSmokeRun() ? 100 : 1000;
        shape.SaleBills = BenchSmokeRun() ? 500 : 10000;
        shape.PurchaseBills = shape.SaleBills * 2;
        shape.OpeningBills = BenchSmokeRun() ? 150 : 3000;
        shape.ReceiptEvery = 1;
        made->Db = MakeOutStandingBenchCompany(made->Dir.filePath(QStringLiteral("DATA.Zorb")), shape);
        SavedQueries::CreateViews(made->Db);
        return made;
    }();
    return *c;
}

// The bill-wise statement of `query` with the year's limits bound, for the party of `i`.
Statement BillWiseOfTheYear(const Database& db, const QString& query, int i)
{
    Statement st = SavedQuery(db, query);
    st.Bind(QStringLiteral(":RecPayUpTo"), QDate(2027, 3, 31));
    st.Bind(QStringLiteral(":BillUpTo"), QDate(2027, 3, 31));
    st.Bind(QStringLiteral(":DueUpTo"), QDate(2027, 3, 31));
    st.Bind(QStringLiteral(":AboveBalance"), int64_t(0));
    st.Bind(QStringLiteral(":PartyCode"), int64_t(101 + i % Parties));
    return st;
}

void BillWise(benchmark::State& state, const QString& query)
{
    const Database& db = Shared().Db;
    int i = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        Statement st = BillWiseOfTheYear(db, query, i++);
        while (st.Step())
            ++rows;
    }
    state.counters["rows"] = double(rows) / double(std::max<int64_t>(state.iterations(), 1));
}

// A list's raw figure: the same statement prepared once, each party bound and stepped bare.
void BillWiseRaw(benchmark::State& state, const QString& query)
{
    const Database& db = Shared().Db;
    std::vector<Statement> st;
    st.push_back(BillWiseOfTheYear(db, query, 0));
    const int party = st[0].ParameterIndex(QStringLiteral(":PartyCode"));
    TimeBareReads(
        state, st, [&](int64_t i) { sqlite3_bind_int64(st[0].Handle(), party, 101 + (i - 1) % Parties); });
}

void BM_BillWiseSalesOfAParty(benchmark::State& state)
{
    BillWise(state, QStringLiteral("qry_OutStandingSalesBillWiseTotRecAndTotBal"));
}
BENCHMARK(BM_BillWiseSalesOfAParty)->Unit(benchmark::kMillisecond);

void BM_BillWiseSalesOfAPartyRaw(benchmark::State& state)
{
    BillWiseRaw(state, QStringLiteral("qry_OutStandingSalesBillWiseTotRecAndTotBal"));
}
BENCHMARK(BM_BillWiseSalesOfAPartyRaw)->Unit(benchmark::kMillisecond);

void BM_BillWisePurchasesOfAParty(benchmark::State& state)
{
    BillWise(state, QStringLiteral("qry_OutStandingGenAndPurchaseBillWiseTotPaidAndTotBal"));
}
BENCHMARK(BM_BillWisePurchasesOfAParty)->Unit(benchmark::kMillisecond);

void BM_BillWisePurchasesOfAPartyRaw(benchmark::State& state)
{
    BillWiseRaw(state, QStringLiteral("qry_OutStandingGenAndPurchaseBillWiseTotPaidAndTotBal"));
}
BENCHMARK(BM_BillWisePurchasesOfAPartyRaw)->Unit(benchmark::kMillisecond);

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

// The list's raw figure: the same bills of the book's query read bare, the party's of the period
// in their order, without the shown texts made or kept.
void MarkClearRaw(benchmark::State& state, const MarkOutStandingAsCleared::Book& book)
{
    const Database& db = Shared().Db;
    std::vector<Statement> st;
    st.push_back(
        db.Prepare(QStringLiteral("SELECT SrNo, InvoiceDate, InvoiceNo, InvoiceAmt, %1, TotBillWiseBalAmt, "
                                  "Type, MarkOutStandingCleared FROM %2 WHERE AccCode = ? AND "
                                  "(Type = ? OR Type = ?) AND InvoiceDate >= ? AND InvoiceDate <= ? "
                                  "ORDER BY InvoiceDate, InvoiceNo")
                       .arg(book.Received, book.Query)));
    st[0].Bind(2, book.BillType);
    st[0].Bind(3, book.OpeningType);
    st[0].Bind(4, QDate(2025, 4, 1));
    st[0].Bind(5, QDate(2027, 3, 31));
    TimeBareReads(
        state, st, [&](int64_t i) { sqlite3_bind_int64(st[0].Handle(), 1, 101 + (i - 1) % Parties); });
}

void BM_MarkClearSalesOfAParty(benchmark::State& state)
{
    MarkClear(state, MarkOutStandingAsCleared::Sales());
}
BENCHMARK(BM_MarkClearSalesOfAParty)->Unit(benchmark::kMillisecond);

void BM_MarkClearSalesOfAPartyRaw(benchmark::State& state)
{
    MarkClearRaw(state, MarkOutStandingAsCleared::Sales());
}
BENCHMARK(BM_MarkClearSalesOfAPartyRaw)->Unit(benchmark::kMillisecond);

void BM_MarkClearPurchasesOfAParty(benchmark::State& state)
{
    MarkClear(state, MarkOutStandingAsCleared::Purchase());
}
BENCHMARK(BM_MarkClearPurchasesOfAParty)->Unit(benchmark::kMillisecond);

void BM_MarkClearPurchasesOfAPartyRaw(benchmark::State& state)
{
    MarkClearRaw(state, MarkOutStandingAsCleared::Purchase());
}
BENCHMARK(BM_MarkClearPurchasesOfAPartyRaw)->Unit(benchmark::kMillisecond);

OutStandingFill::Limits YearLimits(Money above)
{
    return { QDate(2027, 3, 31), QDate(2027, 3, 31), OutStandingFill::NoDueLimit, above };
}

// The sales book's outstanding statement with the year's limits bound, as the report runs it.
Statement SalesQueryOfTheYear(const Database& db)
{
    Statement st = SavedQuery(db, QStringLiteral("qry_OutStandingSalesReport"));
    const auto limits = YearLimits(Money());
    st.Bind(QStringLiteral(":RecPayUpTo"), limits.RecPayUpTo);
    st.Bind(QStringLiteral(":BillUpTo"), limits.BillUpTo);
    st.Bind(QStringLiteral(":DueUpTo"), limits.DueUpTo);
    st.Bind(QStringLiteral(":AboveBalance"), limits.AboveBalance);
    st.Bind(QStringLiteral(":Book"), QStringLiteral("sales"));
    return st;
}

void BM_OutStandingSalesQuery(benchmark::State& state)
{
    const Database& db = ReportCompany().Db;
    int64_t rows = 0;
    for (auto _ : state) {
        Statement st = SalesQueryOfTheYear(db);
        while (st.Step())
            ++rows;
    }
    state.counters["rows"] = double(rows) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_OutStandingSalesQuery)->Unit(benchmark::kMillisecond);

// The query's raw figure: the same statement with the same values, prepared once and stepped
// bare on SQLite's C API to its last row.
void BM_OutStandingSalesQueryRaw(benchmark::State& state)
{
    std::vector<Statement> st;
    st.push_back(SalesQueryOfTheYear(ReportCompany().Db));
    TimeBareReads(state, st);
}
BENCHMARK(BM_OutStandingSalesQueryRaw)->Unit(benchmark::kMillisecond);

void Fill(benchmark::State& state, OutStandingFill::Book book, Money above)
{
    const Database& db = ReportCompany().Db;
    int64_t rows = 0;
    for (auto _ : state)
        rows += OutStandingFill::Fill(
            db, book, YearLimits(above), QStringLiteral("BENCH"), QDate(2027, 3, 31));
    state.counters["rows"] = double(rows) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_OutStandingFillSalesOpen(benchmark::State& state)
{
    Fill(state, OutStandingFill::Book::Sales, Money());
}
BENCHMARK(BM_OutStandingFillSalesOpen)->Unit(benchmark::kMillisecond);

void BM_OutStandingFillSalesAll(benchmark::State& state)
{
    Fill(state, OutStandingFill::Book::Sales, OutStandingFill::AllBills());
}
BENCHMARK(BM_OutStandingFillSalesAll)->Unit(benchmark::kMillisecond);

void BM_OutStandingFillPurchaseOpen(benchmark::State& state)
{
    Fill(state, OutStandingFill::Book::Purchase, Money());
}
BENCHMARK(BM_OutStandingFillPurchaseOpen)->Unit(benchmark::kMillisecond);

void BM_OutStandingSalesPreview(benchmark::State& state)
{
    Company& c = ReportCompany();
    QTemporaryDir home;
    OpenBenchCompanyInProgram(c.Dir.filePath(QStringLiteral("DATA.Zorb")), c.Db, home.path());
    ResetPeakMemory();
    State().Params.OutstandingBook = QStringLiteral("Sales");
    auto* w = new frmOutStandingDueReports;
    int pages = 0;
    for (auto _ : state) {
        w->Report();
        ReportViewer* preview = w->Runner.LastPreview();
        if (!preview) {
            state.SkipWithError("the report did not open");
            break;
        }
        QCoreApplication::processEvents();
        QImage shot(preview->size(), QImage::Format_ARGB32_Premultiplied);
        preview->render(&shot);
        benchmark::DoNotOptimize(shot.constBits());
        // The page count follows the first page: it is read after the clock stops.
        state.PauseTiming();
        pages = preview->PageCount();
        delete preview;
        state.ResumeTiming();
    }
    delete w;
    Forms::Reset();
    State().CompanyConnection = Database();
    state.counters["pages"] = double(pages);
    state.counters["peak_mb"] = PeakMemoryMb();
}
BENCHMARK(BM_OutStandingSalesPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The allocator as the program sets it, so that what is measured is what the user gets.
    HeapSettings::Apply();
    // The preview is a window: no screen is needed to measure it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int status = RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
