// The database wrapper next to the raw SQLite C API on the same work: 200,000 ledger-like rows
// inserted in one transaction, then summed grouped by account.
// Goal: the wrapper within 1.3x of raw on both.
#include "BenchRuns.h"
#include "platform/Database.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <vector>

namespace {

// Setting the variable is enough, even to an empty value. Both counts are even, so every debit row
// has its credit row.
int RowCount()
{
    return qEnvironmentVariableIsSet("TAKABOOKS_BENCH_SMOKE") ? 2000 : 200000;
}

// The index has to be kept up during the inserts, which is part of their cost, and it offers the
// sum its rows already ordered by account.
const char* const Schema
    = "CREATE TABLE tbl_TrnMan (SrNo INTEGER, Type TEXT COLLATE NOCASE, TrnSrno INTEGER, Date DATE, "
      "InvoiceNo TEXT COLLATE NOCASE, AccCode INTEGER, RefAccCode INTEGER, Damt MONEY, Camt MONEY, "
      "Discr TEXT COLLATE NOCASE);"
      "CREATE INDEX idx_trn_acc ON tbl_TrnMan (AccCode, Date);";
// Both inserts share this text, so the order of its ten columns fixes the bind numbers in
// RawInsert and the argument order in WrapperInsert.
const char* const Insert
    = "INSERT INTO tbl_TrnMan (SrNo, Type, TrnSrno, Date, InvoiceNo, AccCode, RefAccCode, Damt, Camt, Discr) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const Sum = "SELECT AccCode, SUM(Damt) - SUM(Camt) AS Bal FROM tbl_TrnMan GROUP BY AccCode";

QString DatePool(int i)
{
    return QDate(2026, 4, 1).addDays(i % 365).toString(Qt::ISODate);
}

// Writes the rows with one prepared statement inside one transaction. WrapperInsert must write the
// same values row for row, or the two times no longer compare.
void RawInsert(sqlite3* db, int rows)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, Insert, -1, &st, nullptr);
    for (int i = 0; i < rows; ++i) {
        const QByteArray date = DatePool(i).toUtf8();
        const QByteArray inv = QByteArray::number(i);
        // Two rows make one voucher: i = 6 and 7 share SrNo 3, with TrnSrno 1 as the debit and 2
        // as the credit of the same amount.
        sqlite3_bind_int64(st, 1, i / 2);
        sqlite3_bind_text(st, 2, "SAL", 3, SQLITE_STATIC);
        sqlite3_bind_int64(st, 3, i % 2 + 1);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, as the byte array lasts
        // only for this turn of the loop. The literals outlive the statement and are bound as
        // static.
        sqlite3_bind_text(st, 4, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, inv.constData(), int(inv.size()), SQLITE_TRANSIENT);
        // Accounts run from 101 to 600, so 200,000 rows give 400 to each. As 500 is even, odd
        // codes get only debits and even codes only credits.
        sqlite3_bind_int64(st, 6, 101 + i % 500);
        sqlite3_bind_int64(st, 7, 2);
        sqlite3_bind_int64(st, 8, (i % 2) ? 0 : 1234500);
        sqlite3_bind_int64(st, 9, (i % 2) ? 1234500 : 0);
        sqlite3_bind_text(st, 10, "Being sale", 10, SQLITE_STATIC);
        sqlite3_step(st);
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void WrapperInsert(const Database& db, int rows)
{
    Transaction tx(db);
    Statement st = db.Prepare(QString::fromLatin1(Insert));
    // Made once outside the loop, since the raw side binds literals that cost it nothing per row.
    const QString sal = QStringLiteral("SAL"), discr = QStringLiteral("Being sale");
    for (int i = 0; i < rows; ++i) {
        st.BindAll(int64_t(i / 2), sal, int64_t(i % 2 + 1), DatePool(i), QString::number(i),
            int64_t(101 + i % 500), int64_t(2), Money::FromUnits((i % 2) ? 0 : 1234500),
            Money::FromUnits((i % 2) ? 1234500 : 0), discr);
        st.Exec();
        st.Reset();
    }
    tx.Commit();
}

// One insert of the rows into a new file, bare or through the wrapper, timed with its flush.
double InsertSeconds(bool wrapper)
{
    QTemporaryDir dir;
    QElapsedTimer clock;
    // The clock starts once the folder exists and is read before the folder is removed. Opening
    // the file, making the schema, inserting and closing are all counted, on both sides.
    clock.start();
    if (wrapper) {
        Database db = Database::Open(dir.filePath(QStringLiteral("b.db")), Database::Mode::ReadWriteCreate);
        db.ExecScript(QString::fromLatin1(Schema));
        WrapperInsert(db, RowCount());
    } else {
        sqlite3* db = nullptr;
        sqlite3_open(dir.filePath(QStringLiteral("b.db")).toUtf8().constData(), &db);
        sqlite3_exec(db, Schema, nullptr, nullptr, nullptr);
        RawInsert(db, RowCount());
        sqlite3_close(db);
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

// Each insert takes seconds, most of them the disk's: the bare and the wrapper's are timed in
// turn, a few of each, so that both meet the same disk and the same load, and each benchmark
// reports its median. Timed one after the other, a busy moment of the disk fell on one alone.
struct InsertTimes {
    double Raw = 0;
    double Wrapper = 0;
};

// The static is filled on the first call, so whichever insert benchmark runs first sets off all
// the inserts and the other reads the stored medians.
const InsertTimes& AlternatedInserts()
{
    static const InsertTimes times = [] {
        // An odd number of turns leaves a true middle value: with 5 turns the median is element 2
        // of the sorted times.
        const int turns = qEnvironmentVariableIsSet("TAKABOOKS_BENCH_SMOKE") ? 1 : 5;
        std::vector<double> raw, wrapper;
        for (int i = 0; i < turns; ++i) {
            // Which goes first changes each turn: the first after a pause meets a colder disk.
            const bool wrapperFirst = i % 2 == 1;
            const double first = InsertSeconds(wrapperFirst);
            const double second = InsertSeconds(!wrapperFirst);
            // Puts each time back under its own side, as first and second swap meaning on odd
            // turns.
            raw.push_back(wrapperFirst ? second : first);
            wrapper.push_back(wrapperFirst ? first : second);
        }
        const auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        return InsertTimes { median(raw), median(wrapper) };
    }();
    return times;
}

// The inserts are done before the loop, which only hands the stored median to the library. The
// item count turns it into rows per second.
void BM_InsertRaw(benchmark::State& state)
{
    const double seconds = AlternatedInserts().Raw;
    for (auto _ : state)
        state.SetIterationTime(seconds);
    state.SetItemsProcessed(state.iterations() * RowCount());
}

void BM_InsertWrapper(benchmark::State& state)
{
    const double seconds = AlternatedInserts().Wrapper;
    for (auto _ : state)
        state.SetIterationTime(seconds);
    state.SetItemsProcessed(state.iterations() * RowCount());
}

// Filling the table stays outside the timed loop. Each iteration prepares, steps and finalizes the
// query, because the wrapper's benchmark also prepares it anew each time.
void BM_SumRaw(benchmark::State& state)
{
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.filePath(QStringLiteral("b.db")).toUtf8().constData(), &db);
    sqlite3_exec(db, Schema, nullptr, nullptr, nullptr);
    RawInsert(db, RowCount());
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, Sum, -1, &st, nullptr);
        // Debits and credits cancel over all accounts, so the total comes to the sum of the codes
        // 101 to 600, which is 175,250. DoNotOptimize keeps the compiler from dropping the reads.
        int64_t total = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            total += sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(db);
}

// Columns are fetched by name here and by number in BM_SumRaw, so finding the name is part of the
// wrapper's measured cost.
void BM_SumWrapper(benchmark::State& state)
{
    QTemporaryDir dir;
    Database db = Database::Open(dir.filePath(QStringLiteral("b.db")), Database::Mode::ReadWriteCreate);
    db.ExecScript(QString::fromLatin1(Schema));
    WrapperInsert(db, RowCount());
    for (auto _ : state) {
        Statement st = db.Prepare(QString::fromLatin1(Sum));
        int64_t total = 0;
        while (st.Step())
            total += st.GetInt(QStringLiteral("AccCode")) + st.GetMoney(QStringLiteral("Bal")).Units();
        benchmark::DoNotOptimize(total);
    }
}

// Manual time makes the library report the stored median instead of the nearly empty loop. One
// iteration is enough, since a repeat would report the same figure.
BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_InsertWrapper)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_SumRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumWrapper)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Initialize takes the library's own flags out of argv; an argument left over then ends the
    // program with 1 before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int status = RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
