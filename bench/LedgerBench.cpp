// The current balance of an account, as every voucher and bill window shows it beside the
// account: opening balance plus every debit less every credit of its ledger rows. Measured on a
// company of 100,000 cash vouchers over 500 parties, so that the cash account holds 100,000
// ledger rows and each party about 200.
// Goal on one core: the cash account's balance, and a party's, in under 100 ms; each judged beside
// the bare sum of the account's rows measured in the same run (BM_RawCurrentBalanceOf...).
//
// The search panel lists every ledger row of the year each time it becomes the active window:
// the search and the grid it is bound to, over a company of 50,000 cash vouchers (100,000
// ledger rows), unfiltered and with an amount (every row's debit and credit matched on their
// shown text); and the search as the shown panel runs it, up to its grid painted.
// Goal on one core: the shown panel's list in under 250 ms.
//
// The cash book of the year, as the ledger report and the editing-entry grid build it: the ledger
// table written for the cash account's 100,000 rows, then the grid's query on it bound to a grid
// (BM_LedgerOfTheCashAccount); beside it, one hand-written query of the same rows with the running
// balance as a window sum, stepped to the end (BM_RawLedgerQuery). Goals: the build within twice
// the raw query; under 300 ms to the filled grid, judged as a ratio to the raw query of the same
// run, as every wall-clock goal on the cash account's lines below is, so that a loaded machine
// tells a slower program from a slower machine. The grid part alone, the lines read from a table
// written once and bound to the grid, is watched (BM_LedgerLinesToGrid).
//
// The editing-entry grid's own build of the same cash book: the ledger table in its editing
// variant, the grid's lines, the period's totals and balances in one transaction, bound to a grid
// (BM_OnLineLedgerToGrid); goal under 300 ms. The editing-entry trial balance: the trial balance
// run to the year's end and its every account bound to a grid (BM_OnLineTrialBalance); its figure
// is watched.
//
// What the user waits for, offscreen, up to the end of the window's own work:
// - the editing-entry ledger of the cash account (BM_EditingLedgerWindow): the window made, its
//   first page of lines read and bound, its columns fitted, shown and painted into an image (the
//   other lines are counted on the window's own thread meanwhile, "counted_ms" until they all are,
//   "end_ms" Ctrl+End to the last line painted); over the cash account's 100,000 rows, over
//   500,000 of a company of 1,000,000 ledger rows (BM_EditingLedgerWindowHalfMillion) and over
//   1,000,000 (BM_EditingLedgerWindowMillion): each under 300 ms and 300 MB;
// - the ledger report of the cash account (BM_CashLedgerPreview): the Ledger Reports window's
//   Reports with the cash account ticked, its lines read from the ledger as page 1 is laid out,
//   the preview shown and its first page painted (goal under 1 s), the rest of its some 3,600
//   pages laid out on the preview's thread before the peak memory is read; the same over 500,000
//   and 1,000,000 lines (BM_CashLedgerPreviewHalfMillion, BM_CashLedgerPreviewMillion: under 1 s
//   and 300 MB, "pages_mb" what the laid-out pages hold); its PDF export (BM_CashLedgerPdfExport,
//   goal under 3 s of wall-clock time, the pages being written on a few threads, and under
//   250 MB with the preview open and exported);
// - the ledger report of every account, "All Parties" (BM_AllPartiesLedgerPreview: 200,000 lines
//   over some 500 accounts, and BM_AllPartiesLedgerPreviewHalfMillion: 1,000,000), and the cash
//   account's a page a date (BM_DayWiseCashLedgerPreview, ...HalfMillion): page 1 painted under
//   1 s, the whole laid out under 300 MB, as the cash account's;
// - Ctrl+End on the preview of the cash account's 1,000,000 lines (BM_CashLedgerWholeLayoutMillion):
//   from the key to the last page painted, every page laid out, as Print and Export wait for it;
//   goal within 1.3 times the bare query of the same lines with their running balance
//   (BM_RawLedgerQueryMillion, the same run), the lines read, built and placed on threads of their
//   own; the same held to one core (...OneThread: the layout's thread alone) and to four
//   (...FourThreads), so that the goal asks for less work a line, not only more threads. "cpu_ms"
//   is the processor time of every thread from the key to the last page. Meanwhile the window
//   answers within 100 ms (BM_CashLedgerWholeLayoutMillionWindowBusy: the longest it was busy or
//   stood on something between two turns of its loop, its waits for a core left out). The same
//   over 5,000,000 lines (BM_CashLedgerWholeLayoutFiveMillion... beside
//   BM_RawLedgerQueryFiveMillion): their company takes minutes to make, so they run only when
//   TAKABOOKS_BENCH_FIVE_MILLION is set. TAKABOOKS_BENCH_KEEP names a folder the companies made
//   are kept in and taken from by later runs.
// "peak_mb" is the most memory the process held from the company's opening in the program to the
// benchmark's end.
//
// The account tree view's click on the cash account: its 100,000 ledger rows bound to the grid
// and its four figures for the status bar (BM_TreeViewCashAccount). 300 ms is the mark.
#include "BenchCompany.h"
#include "BenchRuns.h"

#include "books/AccountTree.h"
#include "books/EditingLedger.h"
#include "books/EditingLedgerPages.h"
#include "books/LedgerBuild.h"
#include "books/LedgerGridSources.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmDataEntryReports.h"
#include "books/frmOnlineReport.h"
#include "common/LedgerSearch.h"
#include "common/frmSearchPanel.h"
#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "finalaccounts/EditingTrialBalance.h"
#include "finalaccounts/TrialBalance.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/HeapSettings.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <sqlite3.h>
#include <ctime>
#include <sched.h>
#include <sys/mman.h>
#include <cstring>
#include <vector>

namespace {

// The grids of the ledger windows: one fixed row of headings and one fixed column.
struct LedgerGrid : FlexGrid {
    LedgerGrid()
    {
        SetFixedRows(1);
        SetFixedCols(1);
    }
};

struct Company {
    QTemporaryDir Dir;
    Database Db;
    BenchCompanyShape Shape;
    explicit Company(int vouchers = 100000)
    {
        Shape.Vouchers = BenchSmokeRun() ? 2000 : vouchers;
        const QString path = Dir.filePath(QStringLiteral("DATA.Zorb"));
        // TAKABOOKS_BENCH_KEEP names a folder where the companies made are kept by their size and
        // taken again by later runs: a long company takes minutes to make.
        const QString keep = qEnvironmentVariable("TAKABOOKS_BENCH_KEEP");
        const QString kept = keep.isEmpty()
            ? QString()
            : QDir(keep).filePath(QStringLiteral("ledger-%1.Zorb").arg(Shape.Vouchers));
        if (!kept.isEmpty() && QFile::exists(kept) && QFile::copy(kept, path))
            Db = CompanyFiles::OpenCompanyDatabase(path);
        else {
            Db = MakeBenchCompany(path, Shape);
            if (!kept.isEmpty() && QDir().mkpath(keep)) {
                Db = Database();
                QFile::copy(path, kept);
                Db = CompanyFiles::OpenCompanyDatabase(path);
            }
        }
        Made().push_back(this);
    }
    // The companies of this process so far.
    static std::vector<Company*>& Made()
    {
        static std::vector<Company*> made;
        return made;
    }
    // What the program gives back when it closes the company: its built ledger lines and its
    // cached pages. The connection stays open for the benchmarks that use it later.
    void LeaveMemory()
    {
        Db.Execute(QStringLiteral("DELETE FROM tbl_TempLedger"));
        Db.Execute(QStringLiteral("VACUUM temp"));
        sqlite3_db_release_memory(Db.Handle());
    }
};

Company& Shared()
{
    static Company c;
    return c;
}

// Two ledger rows a voucher: 100,000 rows.
Company& SearchCompany()
{
    static Company c(50000);
    return c;
}

void BM_CurrentBalanceOfTheCashAccount(benchmark::State& state)
{
    Company& c = Shared();
    Money balance;
    for (auto _ : state) {
        balance = LedgerRows::CurrentBalance(c.Db, c.Shape.BookAccount).Amount;
        benchmark::DoNotOptimize(balance);
    }
    state.counters["ledger_rows"] = double(c.Shape.Vouchers);
}
BENCHMARK(BM_CurrentBalanceOfTheCashAccount)->Unit(benchmark::kMillisecond);

// A balance's raw figure: the bare sum of the account's ledger rows on SQLite's C API.
void RawCurrentBalance(benchmark::State& state, int64_t account)
{
    Company& c = Shared();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(
            c.Db.Handle(), "SELECT sum(Damt - Camt) FROM tbl_TrnMan WHERE AccCode = ?1", -1, &st, nullptr)
        != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(c.Db.Handle()));
        return;
    }
    for (auto _ : state) {
        sqlite3_bind_int64(st, 1, account);
        int64_t sum = 0;
        if (sqlite3_step(st) == SQLITE_ROW)
            sum = sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
}

void BM_RawCurrentBalanceOfTheCashAccount(benchmark::State& state)
{
    RawCurrentBalance(state, Shared().Shape.BookAccount);
}
BENCHMARK(BM_RawCurrentBalanceOfTheCashAccount)->Unit(benchmark::kMillisecond);

// A party of some 200 rows.
constexpr int64_t SomeParty = 150;

void BM_CurrentBalanceOfAParty(benchmark::State& state)
{
    Company& c = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(LedgerRows::CurrentBalance(c.Db, SomeParty).Amount);
}
BENCHMARK(BM_CurrentBalanceOfAParty)->Unit(benchmark::kMicrosecond);

void BM_RawCurrentBalanceOfAParty(benchmark::State& state)
{
    RawCurrentBalance(state, SomeParty);
}
BENCHMARK(BM_RawCurrentBalanceOfAParty)->Unit(benchmark::kMicrosecond);

// One search as the panel runs it: the rows read, then bound to the grid with the panel's widths.
void Search(benchmark::State& state, const LedgerSearchFilters& filters)
{
    Company& c = SearchCompany();
    LedgerGrid grid;
    int rows = 0;
    for (auto _ : state) {
        Recordset found = LedgerSearch(c.Db).Run(filters);
        rows = found.RecordCount();
        grid.BindRecordset(std::move(found), LedgerSearch::MoneyColumns());
        for (int col = 0; col < int(LedgerSearch::ColumnWidths().size()); ++col)
            grid.SetColWidth(col, LedgerSearch::ColumnWidths()[size_t(col)]);
    }
    state.counters["rows_listed"] = double(rows);
    state.counters["ledger_rows"]
        = double(c.Db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan")).ToInt());
}

void BM_SearchPanelUnfiltered(benchmark::State& state)
{
    Search(state, {});
}
BENCHMARK(BM_SearchPanelUnfiltered)->Unit(benchmark::kMillisecond);

void BM_SearchPanelByAmount(benchmark::State& state)
{
    Search(state, { {}, {}, {}, QStringLiteral("500") });
}
BENCHMARK(BM_SearchPanelByAmount)->Unit(benchmark::kMillisecond);

const QDate YearStart(2026, 4, 1);
const QDate YearEnd(2027, 3, 31);

// The cash account's ledger over the year.
LedgerBuild::Options CashBookOfTheYear()
{
    LedgerBuild::Options o;
    o.Which = LedgerBuild::Accounts::Cash;
    o.From = YearStart;
    o.To = YearEnd;
    return o;
}

// The editing grid's lines of the cash account's ledger table read and bound to `grid`; answers
// their count.
int CashLinesToGrid(const Database& db, FlexGrid& grid)
{
    Recordset lines = Recordset::Open(
        db, EditingLedger::LinesSql(), { Value(LedgerBuild::CashAccount), Value(YearStart), Value(YearEnd) });
    const int rows = lines.RecordCount();
    grid.BindRecordset(
        std::move(lines), { QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Balance") });
    return rows;
}

// The two parts of each run, in milliseconds.
void CountParts(benchmark::State& state, double buildMs, double gridMs)
{
    state.counters["build_ms"] = benchmark::Counter(buildMs, benchmark::Counter::kAvgIterations);
    state.counters["grid_ms"] = benchmark::Counter(gridMs, benchmark::Counter::kAvgIterations);
}

void BM_LedgerOfTheCashAccount(benchmark::State& state)
{
    Company& c = Shared();
    const LedgerBuild::Options o = CashBookOfTheYear();
    LedgerGrid grid;
    int rows = 0;
    double buildMs = 0;
    double gridMs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        {
            Transaction tx(c.Db);
            LedgerBuild::Run(c.Db, o);
            tx.Commit();
        }
        buildMs += double(clock.restart());
        rows = CashLinesToGrid(c.Db, grid);
        gridMs += double(clock.elapsed());
    }
    state.counters["grid_rows"] = double(rows);
    CountParts(state, buildMs, gridMs);
}
BENCHMARK(BM_LedgerOfTheCashAccount)->Unit(benchmark::kMillisecond);

// The grid part alone: the cash account's ledger table written once, then its lines read and
// bound to the grid at each run.
void BM_LedgerLinesToGrid(benchmark::State& state)
{
    Company& c = Shared();
    const LedgerBuild::Options o = CashBookOfTheYear();
    {
        Transaction tx(c.Db);
        LedgerBuild::Run(c.Db, o);
        tx.Commit();
    }
    LedgerGrid grid;
    int rows = 0;
    for (auto _ : state) {
        rows = CashLinesToGrid(c.Db, grid);
    }
    state.counters["grid_rows"] = double(rows);
}
BENCHMARK(BM_LedgerLinesToGrid)->Unit(benchmark::kMillisecond);

// The bare query of the cash account's lines with their running balance on `db`,
// stepped to the end; answers the lines read.
int64_t RawCashLedger(const Database& db)
{
    const QByteArray sql = QByteArrayLiteral(
        "SELECT t.Date, t.Type, t.SrNo, r.Name, t.Damt, t.Camt, "
        "sum(t.Damt - t.Camt) OVER (ORDER BY t.Date, t.Damt DESC, t.Type, t.SrNo, t.rowid "
        "ROWS UNBOUNDED PRECEDING) AS Balance "
        "FROM tbl_TrnMan AS t LEFT JOIN tbl_AccountMaster AS r ON r.Code = t.RefAccCode "
        "WHERE t.AccCode = ?1 AND t.Date >= ?2 AND t.Date <= ?3");
    const QByteArray from = YearStart.toString(Qt::ISODate).toLatin1();
    const QByteArray to = YearEnd.toString(Qt::ISODate).toLatin1();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.Handle(), sql.constData(), int(sql.size()), &st, nullptr);
    sqlite3_bind_int64(st, 1, LedgerBuild::CashAccount);
    sqlite3_bind_text(st, 2, from.constData(), int(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 3, to.constData(), int(to.size()), SQLITE_STATIC);
    int64_t rows = 0;
    int64_t balance = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        balance = sqlite3_column_int64(st, 6);
        ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(balance);
    return rows;
}

void BM_RawLedgerQuery(benchmark::State& state)
{
    Company& c = Shared();
    int64_t rows = 0;
    for (auto _ : state)
        rows = RawCashLedger(c.Db);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RawLedgerQuery)->Unit(benchmark::kMillisecond);

void BM_OnLineLedgerToGrid(benchmark::State& state)
{
    Company& c = Shared();
    const LedgerGridAccount cash { LedgerBuild::CashAccount, QStringLiteral("CASH"), YearStart, YearEnd };
    LedgerGrid grid;
    int rows = 0;
    double buildMs = 0;
    double gridMs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        EditingLedger::Result r = EditingLedger::Build(c.Db, cash);
        buildMs += double(clock.restart());
        rows = r.Lines.RecordCount();
        grid.BindRecordset(std::move(r.Lines), EditingLedger::MoneyColumns());
        gridMs += double(clock.elapsed());
        benchmark::DoNotOptimize(r.Sums.Balance);
    }
    state.counters["grid_rows"] = double(rows);
    // The build with its lines and figures, and the binding.
    CountParts(state, buildMs, gridMs);
}
BENCHMARK(BM_OnLineLedgerToGrid)->Unit(benchmark::kMillisecond);

void BM_OnLineTrialBalance(benchmark::State& state)
{
    Company& c = Shared();
    LedgerGrid grid;
    int rows = 0;
    for (auto _ : state) {
        if (TrialBalance::CallQryTrialBalanceUpto(c.Db, YearEnd) != TrialBalance::Outcome::Filled) {
            state.SkipWithError("the trial balance's table is in use");
            return;
        }
        const Recordset accounts = EditingTrialBalance::Rows(c.Db);
        grid.BindRecordset(accounts);
        rows = accounts.RecordCount();
    }
    state.counters["grid_rows"] = double(rows);
}
BENCHMARK(BM_OnLineTrialBalance)->Unit(benchmark::kMillisecond);

void BM_TreeViewCashAccount(benchmark::State& state)
{
    Company& c = Shared();
    LedgerGrid grid;
    int rows = 0;
    for (auto _ : state) {
        Recordset lines = Recordset::Open(c.Db, AccountTree::RowsSql(),
            { Value(AccountTree::JournalEntry), Value(LedgerBuild::CashAccount) });
        rows = lines.RecordCount();
        grid.BindRecordset(std::move(lines), {}, { QStringLiteral("TrnDate") });
        const QStringList panels
            = AccountTree::PanelTexts(AccountTree::AccountFigures(c.Db, LedgerBuild::CashAccount));
        benchmark::DoNotOptimize(panels);
    }
    state.counters["grid_rows"] = double(rows);
}
BENCHMARK(BM_TreeViewCashAccount)->Unit(benchmark::kMillisecond);

// A company of 1,000,000 ledger rows, 500,000 of them on the cash account; made when first asked for.
Company& HalfMillionCompany()
{
    static Company c(500000);
    return c;
}

// The company opened in the program as from the company list, in a program folder of its own.
struct ProgramOn {
    QTemporaryDir Home;
    explicit ProgramOn(Company& c)
    {
        OpenBenchCompanyInProgram(c.Dir.filePath(QStringLiteral("DATA.Zorb")), c.Db, Home.path());
        Forms::ClearFactories();
        RegisterBooksWindows();
    }
    ~ProgramOn()
    {
        Forms::Reset();
        State().CompanyConnection = Database();
    }
};

// The window on screen and painted, as the user first sees it.
void PaintWindow(QWidget& w)
{
    w.show();
    QCoreApplication::processEvents();
    QImage shot(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&shot);
    benchmark::DoNotOptimize(shot.constBits());
}

// The window as the user first sees it; beside it (counters, outside the timed part) the time until
// every line is counted and the totals shown (counted_ms), and that of Ctrl+End from the first
// rows shown to the last line painted (end_ms).
void EditingLedgerWindow(benchmark::State& state, Company& c)
{
    ProgramOn program(c);
    ResetPeakMemory();
    const QString kind = QStringLiteral("BenchCashLedger");
    LedgerGridSources::Register({ kind,
        [] {
            return std::optional<LedgerGridAccount>(
                LedgerGridAccount { LedgerBuild::CashAccount, QStringLiteral("CASH"), YearStart, YearEnd });
        },
        {} });
    int rows = 0;
    int64_t read = 0;
    double countedMs = 0;
    double endMs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        State().Params.ReportKind = kind;
        auto* w = new frmOnlineReport;
        w->resize(1400, 900);
        PaintWindow(*w);
        state.PauseTiming();
        if (const std::shared_ptr<PagedRows>& pages = w->Pages()) {
            read = pages->RowsRead();
            pages->WaitFor(INT_MAX);
        }
        countedMs += double(clock.elapsed());
        rows = w->MSHFlexGrid1->Rows() - 1;
        delete w;
        // Ctrl+End on a window shown afresh, its count not waited for.
        w = new frmOnlineReport;
        w->resize(1400, 900);
        PaintWindow(*w);
        clock.start();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(w->MSHFlexGrid1, &end);
        QCoreApplication::processEvents();
        QImage shot(w->size(), QImage::Format_ARGB32_Premultiplied);
        w->render(&shot);
        endMs += double(clock.elapsed());
        delete w;
        state.ResumeTiming();
    }
    LedgerGridSources::Clear();
    state.counters["grid_rows"] = double(rows);
    state.counters["rows_read"] = double(read);
    state.counters["counted_ms"] = benchmark::Counter(countedMs, benchmark::Counter::kAvgIterations);
    state.counters["end_ms"] = benchmark::Counter(endMs, benchmark::Counter::kAvgIterations);
    state.counters["peak_mb"] = PeakMemoryMb();
}

void BM_EditingLedgerWindow(benchmark::State& state)
{
    EditingLedgerWindow(state, Shared());
}
BENCHMARK(BM_EditingLedgerWindow)->Unit(benchmark::kMillisecond);

// Runs a window on a long company as the program would: the companies of the benchmarks before
// closed first (what they hold is not this window's memory), and this one closed after (its page
// cache and built lines are no memory of the benchmarks that follow).
template <typename Run> void OnLongCompany(Company& (*company)(), Run run)
{
    for (Company* before : Company::Made())
        if (before->Db.IsOpen())
            before->LeaveMemory();
    Company& c = company();
    if (!c.Db.IsOpen())
        c.Db = CompanyFiles::OpenCompanyDatabase(c.Dir.filePath(QStringLiteral("DATA.Zorb")));
    run(c);
    c.Db = Database();
}

void BM_EditingLedgerWindowHalfMillion(benchmark::State& state)
{
    OnLongCompany(HalfMillionCompany, [&state](Company& c) { EditingLedgerWindow(state, c); });
}
BENCHMARK(BM_EditingLedgerWindowHalfMillion)->Unit(benchmark::kMillisecond);

Company& MillionCompany();

void BM_EditingLedgerWindowMillion(benchmark::State& state)
{
    OnLongCompany(MillionCompany, [&state](Company& c) { EditingLedgerWindow(state, c); });
}
BENCHMARK(BM_EditingLedgerWindowMillion)->Unit(benchmark::kMillisecond);

// The Ledger Reports window with the cash account ticked; its preview answered.
ReportViewer* CashLedgerPreview(frmDataEntryReports& w)
{
    w.Report();
    return w.Runner.LastPreview();
}

frmDataEntryReports& LedgerReportsOnCash()
{
    State().Params.ReportKind = QStringLiteral("LedgerReport");
    frmDataEntryReports& w = Forms::Get<frmDataEntryReports>();
    const QString cash = State()
                             .CompanyConnection
                             .Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Code = ?"),
                                 LedgerBuild::CashAccount)
                             .ToText();
    for (QListWidgetItem* item : w.List1->findItems(cash, Qt::MatchExactly))
        item->setCheckState(Qt::Checked);
    return w;
}

// The same window on every account ("All Parties").
frmDataEntryReports& LedgerReportsOnAllParties()
{
    State().Params.ReportKind = QStringLiteral("LedgerReport");
    frmDataEntryReports& w = Forms::Get<frmDataEntryReports>();
    w.optAllParty->click();
    return w;
}

// The cash account ticked, a page a date (82.rpt).
frmDataEntryReports& LedgerReportsOnCashDayWise()
{
    frmDataEntryReports& w = LedgerReportsOnCash();
    w.optNewPageYes->setChecked(true);
    return w;
}

void LedgerPreviewOn(benchmark::State& state, Company& c, frmDataEntryReports& (*window)())
{
    ProgramOn program(c);
    ResetPeakMemory();
    frmDataEntryReports& w = window();
    int pages = 0;
    double pagesMb = 0;
    double pagesFileMb = 0;
    for (auto _ : state) {
        ReportViewer* preview = CashLedgerPreview(w);
        if (!preview) {
            state.SkipWithError("the ledger report did not open");
            return;
        }
        PaintWindow(*preview);
        // The page count follows the first page: it is read after the clock stops.
        state.PauseTiming();
        pages = preview->PageCount();
        pagesMb = double(preview->Pages()->CompactBytes()) / (1 << 20);
        pagesFileMb = double(preview->Pages()->SpilledBytes()) / (1 << 20);
        delete preview;
        state.ResumeTiming();
    }
    state.counters["pages"] = double(pages);
    state.counters["pages_mb"] = pagesMb;
    state.counters["pages_file_mb"] = pagesFileMb;
    state.counters["peak_mb"] = PeakMemoryMb();
}

void CashLedgerPreviewOn(benchmark::State& state, Company& c)
{
    LedgerPreviewOn(state, c, LedgerReportsOnCash);
}

void BM_CashLedgerPreview(benchmark::State& state)
{
    CashLedgerPreviewOn(state, Shared());
}
BENCHMARK(BM_CashLedgerPreview)->Unit(benchmark::kMillisecond);

// A company of 2,000,000 ledger rows, 1,000,000 of them on the cash account; made when first
// asked for.
Company& MillionCompany()
{
    static Company c(1000000);
    return c;
}

// The same preview of a longer cash account, the companies of the benchmarks before closed as
// the program closes a company before it opens another, and this one closed after.
void CashLedgerPreviewOfLong(benchmark::State& state, Company& (*company)())
{
    OnLongCompany(company, [&state](Company& c) { CashLedgerPreviewOn(state, c); });
}

void BM_CashLedgerPreviewHalfMillion(benchmark::State& state)
{
    CashLedgerPreviewOfLong(state, HalfMillionCompany);
}
BENCHMARK(BM_CashLedgerPreviewHalfMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CashLedgerPreviewMillion(benchmark::State& state)
{
    CashLedgerPreviewOfLong(state, MillionCompany);
}
BENCHMARK(BM_CashLedgerPreviewMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

// The raw figure beside the whole layout: the bare query over the same 1,000,000 lines.
void BM_RawLedgerQueryMillion(benchmark::State& state)
{
    OnLongCompany(MillionCompany, [&state](Company& c) {
        int64_t rows = 0;
        for (auto _ : state)
            rows = RawCashLedger(c.Db);
        state.counters["rows"] = double(rows);
    });
}
BENCHMARK(BM_RawLedgerQueryMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ctrl+End on the preview of the cash account's 1,000,000 lines, page 1 shown: from the key to
// the last page shown and painted, every page laid out (what Print and Export wait for too).
// Meanwhile the window's thread keeps turning its loop; the longest it was busy between two
// turns is the time of BM_CashLedgerWholeLayoutMillionWindowBusy, measured in the same run.
struct WholeLayout {
    double Ms = 0;
    double BusyMs = 0;
    double StoodMs = 0;
    double CpuMs = 0; // processor time of every thread of the process, from the key to the last page
    int Pages = 0;
    bool Last = false;
};

// Holds the calling thread, and the threads it starts, to the first `cores` of the cores it may
// run on, as a machine of that many cores would (0 leaves them all); the threads the program
// started before run where they did.
class HeldToCores {
public:
    explicit HeldToCores(int cores)
    {
        CPU_ZERO(&before_);
        if (cores <= 0 || sched_getaffinity(0, sizeof(before_), &before_) != 0)
            return;
        cpu_set_t held;
        CPU_ZERO(&held);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &held);
                ++taken;
            }
        held_ = sched_setaffinity(0, sizeof(held), &held) == 0;
    }
    ~HeldToCores()
    {
        if (held_)
            sched_setaffinity(0, sizeof(before_), &before_);
    }
    HeldToCores(const HeldToCores&) = delete;
    HeldToCores& operator=(const HeldToCores&) = delete;

private:
    cpu_set_t before_;
    bool held_ = false;
};

WholeLayout CashLedgerWholeLayout(Company& c, int cores = 0)
{
    const HeldToCores held(cores);
    ProgramOn program(c);
    WholeLayout out;
    ReportViewer* preview = CashLedgerPreview(LedgerReportsOnCash());
    if (!preview)
        return out;
    PaintWindow(*preview);
    // A timer runs every 10 ms the loop turns: the processor time the thread took between two of
    // its runs is what it was busy with (the wall clock would count the waits for a core of a busy
    // machine too).
    auto threadMs = [] {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    // The time between two runs less what the thread waited for a core (its run-queue wait, as the
    // kernel counts it): what it was busy with or stood waiting on (a lock, a read, a join), which a
    // user sees as a window that does not answer, whatever the load.
    auto queuedMs = [] {
        QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stat.open(QIODevice::ReadOnly))
            return 0.0;
        const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
        return fields.size() > 1 ? fields[1].toDouble() / 1e6 : 0.0;
    };
    double turnStart = 0;
    QElapsedTimer wall;
    double wallStart = 0;
    double queuedStart = 0;
    QTimer turns;
    turns.setInterval(10);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        // Each turn touches fresh memory, as a paint does: where another thread holds the
        // process's memory map (giving back a large block), the window's thread stands here.
        constexpr size_t Fresh = 64 << 10;
        if (void* fresh = mmap(nullptr, Fresh, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            fresh != MAP_FAILED) {
            std::memset(fresh, 1, Fresh);
            munmap(fresh, Fresh);
        }
        const double now = threadMs();
        out.BusyMs = std::max(out.BusyMs, now - turnStart);
        turnStart = now;
        const double wallNow = double(wall.nsecsElapsed()) / 1e6;
        const double queuedNow = queuedMs();
        out.StoodMs = std::max(out.StoodMs, (wallNow - wallStart) - (queuedNow - queuedStart));
        wallStart = wallNow;
        queuedStart = queuedNow;
    });
    auto processMs = [] {
        timespec t {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = processMs();
    turnStart = threadMs();
    wall.start();
    queuedStart = queuedMs();
    turns.start();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(preview, &end);
    while (preview->Waiting() || preview->LayingOut())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    turns.stop();
    QImage shot(preview->size(), QImage::Format_ARGB32_Premultiplied);
    preview->render(&shot);
    out.Ms = double(clock.nsecsElapsed()) / 1e6;
    out.CpuMs = processMs() - cpuStart;
    out.Pages = preview->PageCount();
    out.Last = preview->CurrentPage() == out.Pages - 1;
    delete preview;
    return out;
}

WholeLayout& MillionWholeLayout()
{
    static WholeLayout measured = [] {
        WholeLayout m;
        OnLongCompany(MillionCompany, [&m](Company& c) { m = CashLedgerWholeLayout(c); });
        return m;
    }();
    return measured;
}

// The whole layout of the company's cash account on `cores` cores.
WholeLayout WholeLayoutOn(Company& (*company)(), int cores)
{
    WholeLayout m;
    OnLongCompany(company, [&m, cores](Company& c) { m = CashLedgerWholeLayout(c, cores); });
    return m;
}

// A whole layout's figures: its time, pages, the window's longest turn and the peak memory.
void ReportWholeLayout(benchmark::State& state, const WholeLayout& m)
{
    if (!m.Last) {
        state.SkipWithError("the last page was not shown");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(m.Ms / 1e3);
    state.counters["pages"] = double(m.Pages);
    state.counters["busy_ms"] = m.BusyMs;
    state.counters["stood_ms"] = m.StoodMs;
    state.counters["cpu_ms"] = m.CpuMs;
    state.counters["peak_mb"] = PeakMemoryMb();
}

void BM_CashLedgerWholeLayoutMillion(benchmark::State& state)
{
    ResetPeakMemory();
    ReportWholeLayout(state, MillionWholeLayout());
}
BENCHMARK(BM_CashLedgerWholeLayoutMillion)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The same on a machine of one core, where the lines are read, built and placed on the layout's
// thread alone, and on one of four: less work a line, not only more threads.
void BM_CashLedgerWholeLayoutMillionOneThread(benchmark::State& state)
{
    ResetPeakMemory();
    ReportWholeLayout(state, WholeLayoutOn(MillionCompany, 1));
}
BENCHMARK(BM_CashLedgerWholeLayoutMillionOneThread)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

void BM_CashLedgerWholeLayoutMillionFourThreads(benchmark::State& state)
{
    ResetPeakMemory();
    ReportWholeLayout(state, WholeLayoutOn(MillionCompany, 4));
}
BENCHMARK(BM_CashLedgerWholeLayoutMillionFourThreads)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

void BM_CashLedgerWholeLayoutMillionWindowBusy(benchmark::State& state)
{
    const WholeLayout& m = MillionWholeLayout();
    if (!m.Last) {
        state.SkipWithError("the last page was not shown");
        return;
    }
    // The longest the window did not answer: busy, or standing on something, but not waiting for
    // a core of a loaded machine.
    for (auto _ : state)
        state.SetIterationTime(std::max(m.BusyMs, m.StoodMs) / 1e3);
    state.counters["busy_ms"] = m.BusyMs;
    state.counters["stood_ms"] = m.StoodMs;
}
BENCHMARK(BM_CashLedgerWholeLayoutMillionWindowBusy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

// A company of 10,000,000 ledger rows, 5,000,000 of them on the cash account; made when first
// asked for.
Company& FiveMillionCompany()
{
    static Company c(5000000);
    return c;
}

// The company of 5,000,000 lines takes many minutes to make: its two benchmarks run only when
// TAKABOOKS_BENCH_FIVE_MILLION is set, and otherwise give a figure of nothing, labelled so.
bool FiveMillionAsked(benchmark::State& state)
{
    if (!qEnvironmentVariableIsEmpty("TAKABOOKS_BENCH_FIVE_MILLION"))
        return true;
    for (auto _ : state)
        state.SetIterationTime(0);
    state.SetLabel("not run: set TAKABOOKS_BENCH_FIVE_MILLION=1");
    return false;
}

// The bare query of the cash account's 5,000,000 lines, beside the whole layout of the same.
void BM_RawLedgerQueryFiveMillion(benchmark::State& state)
{
    if (!FiveMillionAsked(state))
        return;
    OnLongCompany(FiveMillionCompany, [&state](Company& c) {
        int64_t rows = 0;
        for (auto _ : state) {
            QElapsedTimer clock;
            clock.start();
            rows = RawCashLedger(c.Db);
            state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        }
        state.counters["rows"] = double(rows);
    });
}
BENCHMARK(BM_RawLedgerQueryFiveMillion)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// Ctrl+End on the preview of the cash account's 5,000,000 lines, as over 1,000,000: on every
// core, on one and on four.
WholeLayout& FiveMillionWholeLayout()
{
    static WholeLayout measured = WholeLayoutOn(FiveMillionCompany, 0);
    return measured;
}

void CashLedgerWholeLayoutFiveMillion(benchmark::State& state, int cores)
{
    if (!FiveMillionAsked(state))
        return;
    ResetPeakMemory();
    ReportWholeLayout(state, WholeLayoutOn(FiveMillionCompany, cores));
}

void BM_CashLedgerWholeLayoutFiveMillion(benchmark::State& state)
{
    if (!FiveMillionAsked(state))
        return;
    ResetPeakMemory();
    ReportWholeLayout(state, FiveMillionWholeLayout());
}
BENCHMARK(BM_CashLedgerWholeLayoutFiveMillion)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The window over 5,000,000 lines, as over 1,000,000.
void BM_CashLedgerWholeLayoutFiveMillionWindowBusy(benchmark::State& state)
{
    if (!FiveMillionAsked(state))
        return;
    const WholeLayout& m = FiveMillionWholeLayout();
    if (!m.Last) {
        state.SkipWithError("the last page was not shown");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(std::max(m.BusyMs, m.StoodMs) / 1e3);
    state.counters["busy_ms"] = m.BusyMs;
    state.counters["stood_ms"] = m.StoodMs;
}
BENCHMARK(BM_CashLedgerWholeLayoutFiveMillionWindowBusy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

void BM_CashLedgerWholeLayoutFiveMillionOneThread(benchmark::State& state)
{
    CashLedgerWholeLayoutFiveMillion(state, 1);
}
BENCHMARK(BM_CashLedgerWholeLayoutFiveMillionOneThread)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

void BM_CashLedgerWholeLayoutFiveMillionFourThreads(benchmark::State& state)
{
    CashLedgerWholeLayoutFiveMillion(state, 4);
}
BENCHMARK(BM_CashLedgerWholeLayoutFiveMillionFourThreads)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

// Every account's ledger ("All Parties", 80.rpt): the cash account's lines and each party's, in
// name order, 200,000 lines over some 500 accounts.
void BM_AllPartiesLedgerPreview(benchmark::State& state)
{
    LedgerPreviewOn(state, Shared(), LedgerReportsOnAllParties);
}
BENCHMARK(BM_AllPartiesLedgerPreview)->Unit(benchmark::kMillisecond);

void BM_AllPartiesLedgerPreviewHalfMillion(benchmark::State& state)
{
    OnLongCompany(
        HalfMillionCompany, [&state](Company& c) { LedgerPreviewOn(state, c, LedgerReportsOnAllParties); });
}
BENCHMARK(BM_AllPartiesLedgerPreviewHalfMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

// The cash account's ledger a page a date (82.rpt).
void BM_DayWiseCashLedgerPreview(benchmark::State& state)
{
    LedgerPreviewOn(state, Shared(), LedgerReportsOnCashDayWise);
}
BENCHMARK(BM_DayWiseCashLedgerPreview)->Unit(benchmark::kMillisecond);

void BM_DayWiseCashLedgerPreviewHalfMillion(benchmark::State& state)
{
    OnLongCompany(
        HalfMillionCompany, [&state](Company& c) { LedgerPreviewOn(state, c, LedgerReportsOnCashDayWise); });
}
BENCHMARK(BM_DayWiseCashLedgerPreviewHalfMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CashLedgerPdfExport(benchmark::State& state)
{
    ProgramOn program(Shared());
    ResetPeakMemory();
    ReportViewer* preview = CashLedgerPreview(LedgerReportsOnCash());
    if (!preview) {
        state.SkipWithError("the ledger report did not open");
        return;
    }
    PaintWindow(*preview);
    // Every page laid out before the export starts.
    preview->PageCount();
    const QString path = program.Home.filePath(QStringLiteral("ledger.pdf"));
    for (auto _ : state)
        if (!preview->ExportPdf(path)) {
            state.SkipWithError("the PDF was not written");
            break;
        }
    state.counters["pages"] = double(preview->PageCount());
    state.counters["pdf_mb"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peak_mb"] = PeakMemoryMb();
    delete preview;
}
BENCHMARK(BM_CashLedgerPdfExport)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The panel on screen searching as it does when it becomes the active window, its grid painted.
void BM_SearchPanelShown(benchmark::State& state)
{
    Company& c = SearchCompany();
    State().CompanyConnection = c.Db;
    frmSearchPanel panel;
    panel.resize(1400, 900);
    panel.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        panel.Search();
        panel.MSHFlexGrid1->viewport()->repaint();
    }
    state.counters["rows_listed"] = double(panel.MSHFlexGrid1->Rows() - 1);
    State().CompanyConnection = Database();
}
BENCHMARK(BM_SearchPanelShown)->MinTime(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The allocator as the program sets it, so that what is measured is what the user gets.
    HeapSettings::Apply();
    // The grid is a widget: no screen is needed to measure it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int status = RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
