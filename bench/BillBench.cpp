// A sale bill of 50 lines with TDS and sales tax saved into a company of the real template that
// already holds 10,000 bills and 10,000 vouchers: the serial drawn inside BEGIN IMMEDIATE, the
// header, the lines, the ledger rows with their balance check, and the commit, as Save does; and
// the bill loaded back as the window shows it. "NoFlush" leaves out the disk flush of the commit,
// which shows what the program itself spends.
// Goal: under 5 ms a save, and under 5 ms a load, on one core of an ordinary disk. The save is
// judged beside its raw figure measured in the same run (BM_SaveBillFiftyLinesRaw): the rows one
// save adds, written again bare on SQLite's C API in one transaction with the same flush; the
// load beside its header and lines read bare (BM_LoadBillFiftyLinesRaw).
// The job-work bill book over the same 10,000 bills of five lines: the book table filled for the
// whole year and read back in the report's order, as the book's preview reads it.
// Goal: under 2 s for the fill and the read together, judged beside the same lines read bare in
// the book's order (BM_SaleBookLinesRaw).
#include "BenchSteps.h"
#include "BillBenchCompany.h"
#include "books/SalePurBook.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

BillBenchShape Shape()
{
    BillBenchShape shape;
    shape.Company.Vouchers = BenchSmokeRun() ? 200 : 10000;
    shape.Bills = BenchSmokeRun() ? 200 : 10000;
    return shape;
}

void Save(benchmark::State& state, bool flush)
{
    QTemporaryDir dir;
    const BillBenchShape shape = Shape();
    const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), shape);
    TimeSaveNew(state, db, flush, shape.Bills,
        [&shape](int64_t i) { return BillBenchBill(shape, i, 50, SaleBill::Kind::Credit); });
}

void BM_SaveBillFiftyLines(benchmark::State& state)
{
    Save(state, true);
}

void BM_SaveBillFiftyLinesNoFlush(benchmark::State& state)
{
    Save(state, false);
}

void BM_SaveBillFiftyLinesRaw(benchmark::State& state)
{
    QTemporaryDir dir;
    const BillBenchShape shape = Shape();
    const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), shape);
    TimeRawWrites(
        state, db, true, [&] { BillBenchBill(shape, shape.Bills, 50, SaleBill::Kind::Credit).SaveNew(db); });
}

void BM_LoadBillFiftyLines(benchmark::State& state)
{
    QTemporaryDir dir;
    const BillBenchShape shape = Shape();
    const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), shape);
    const int64_t srNo = BillBenchBill(shape, shape.Bills, 50, SaleBill::Kind::Credit).SaveNew(db);
    for (auto _ : state) {
        const auto b = SaleBill::Load(db, SaleBill::Kind::Credit, srNo);
        if (!b || b->Lines.size() != 50)
            state.SkipWithError("the bill did not load whole");
        benchmark::DoNotOptimize(b);
    }
    state.SetItemsProcessed(state.iterations());
}

// The load's raw figure: the bill's header and its lines with their items' names read bare on
// SQLite's C API, every column of every row.
void BM_LoadBillFiftyLinesRaw(benchmark::State& state)
{
    QTemporaryDir dir;
    const BillBenchShape shape = Shape();
    const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), shape);
    const int64_t srNo = BillBenchBill(shape, shape.Bills, 50, SaleBill::Kind::Credit).SaveNew(db);
    const QByteArray type = db.Scalar(QStringLiteral("SELECT Type FROM tbl_SalMan WHERE SrNo = ? "
                                                     "ORDER BY rowid DESC LIMIT 1"),
                                  srNo)
                                .ToText()
                                .toUtf8();
    const char* const sql[] = { "SELECT * FROM tbl_SalMan WHERE SrNo = ?1 AND Type = ?2",
        "SELECT t.*, i.Name AS ItemName FROM tbl_SalTrn AS t JOIN tbl_ItemMaster AS i ON i.Code = t.ItemCode "
        "WHERE t.SrNo = ?1 AND t.Type = ?2 ORDER BY t.RowNo, t.rowid" };
    sqlite3_stmt* st[2] = {};
    for (int k = 0; k < 2; ++k)
        if (sqlite3_prepare_v2(db.Handle(), sql[k], -1, &st[k], nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db.Handle()));
            sqlite3_finalize(st[0]);
            return;
        }
    int64_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (int k = 0; k < 2; ++k) {
            sqlite3_bind_int64(st[k], 1, srNo);
            sqlite3_bind_text(st[k], 2, type.constData(), int(type.size()), SQLITE_STATIC);
            while (sqlite3_step(st[k]) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st[k]); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(st[k], c));
                lines += k;
            }
            sqlite3_reset(st[k]);
        }
    }
    for (sqlite3_stmt* s : st)
        sqlite3_finalize(s);
    if (lines != 50)
        state.SkipWithError("the bill's lines were not read whole");
    state.SetItemsProcessed(state.iterations());
}

// The book's company, shared by the fill and its raw figure.
const Database& BookCompany()
{
    static QTemporaryDir dir;
    static const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), Shape());
    return db;
}

void BM_SaleBookFill(benchmark::State& state)
{
    const Database& db = BookCompany();
    SalePurBook::Filter f;
    f.From = QDate(2026, 4, 1);
    f.To = QDate(2027, 3, 31);
    f.AllBooks = true;
    const SalePurBook::Kind& kind = *SalePurBook::FindKind(QStringLiteral("SaleBookReport"));
    int64_t lines = 0;
    for (auto _ : state) {
        {
            Transaction tx(db);
            lines = SalePurBook::Fill(db, kind, f);
            tx.Commit();
        }
        Statement read = db.Query(QStringLiteral(
            "SELECT * FROM tbl_TempSalePurBook ORDER BY BookName, Date, EffectiveBillNo, Item"));
        int64_t rows = 0;
        while (read.Step())
            ++rows;
        if (rows != lines || lines == 0)
            state.SkipWithError("the book did not read back whole");
    }
    state.counters["lines"] = double(lines);
}

// The fill's raw figure: the year's lines of the book's bills with their book, party, item and
// group names, in the book's order, read bare.
void BM_SaleBookLinesRaw(benchmark::State& state)
{
    const Database& db = BookCompany();
    std::vector<Statement> st;
    st.push_back(db.Prepare(QStringLiteral(
        "SELECT m.SrNo, m.BVNo, m.Date, m.BookCode, b.Name, m.AccCode, p.Name, i.ItemGroupCode, g.Name, "
        "i.Name, t.Pieces, t.Quantity, t.Rate, t.Amount, t.PartyChallanNo, t.Length, t.Width, "
        "m.ExciseOnlyValAmt, m.TDSPer, m.STPer, m.DisPer, m.AddLess, m.DiscountOption, m.InvoiceAmt "
        "FROM tbl_SalMan m JOIN tbl_SalTrn t ON t.SrNo = m.SrNo AND t.Type = m.Type "
        "LEFT JOIN tbl_AccountMaster p ON p.Code = m.AccCode LEFT JOIN tbl_ItemMaster i ON i.Code = "
        "t.ItemCode "
        "LEFT JOIN tbl_AccountMaster b ON b.Code = m.BookCode "
        "LEFT JOIN tbl_ItemGroupMaster g ON g.Code = i.ItemGroupCode "
        "WHERE m.Type = ? AND m.Date BETWEEN ? AND ? ORDER BY b.Name, m.Date, m.BVNo, m.SrNo, i.Name, "
        "t.RowNo")));
    st[0].Bind(1, SalePurBook::FindKind(QStringLiteral("SaleBookReport"))->Type);
    st[0].Bind(2, QDate(2026, 4, 1));
    st[0].Bind(3, QDate(2027, 3, 31));
    TimeBareReads(state, st);
    if (state.counters["rows"] == 0)
        state.SkipWithError("the book has no lines");
}

} // namespace

BENCHMARK(BM_SaleBookFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaleBookLinesRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBillFiftyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBillFiftyLinesNoFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBillFiftyLinesRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBillFiftyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBillFiftyLinesRaw)->Unit(benchmark::kMillisecond);
