// The year end of a company of 100,000 ledger rows (vouchers), 10,000 sale bills and 100,000 lot
// rounds with their dispatches: the copy, its emptying and the carried balances in one
// transaction, the company list and the folder's rename, as Year End Processing runs it. The
// copy of that file alone is measured beside it, as the program copies it (BM_CopyDatabase) and
// bare, the file's bytes copied and flushed (BM_CopyCompanyFile), and each step's share of the
// run is printed as a counter (seconds).
// Goal: under 20 s the whole run on one core, judged beside the bare copy of the same run.
// BM_CallOpeningBalances (below) has its own, beside the same bare copy.
#include "BillBenchCompany.h"
#include "LotBenchCompany.h"

#include "db/CompanyFiles.h"
#include "platform/DatabaseCopy.h"
#include "platform/Paths.h"
#include "yearend/CallOpeningBalances.h"
#include "yearend/YearEnd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

namespace {

struct Company {
    QTemporaryDir Dir;
    Database Db;
    Database List;
};

// A program folder with the company "BENCH" in its list.
void Make(Company& c)
{
    qputenv("TAKABOOKS_HOME", c.Dir.path().toUtf8());
    CompanyFiles::PrepareProgramFolder();
    QDir(c.Dir.path()).mkdir(QStringLiteral("BENCH"));
    BillBenchShape shape;
    shape.Company.Vouchers = BenchSmokeRun() ? 500 : 50000;
    shape.Bills = BenchSmokeRun() ? 100 : 10000;
    const QString path = Paths::CompanyDatabase(QStringLiteral("BENCH"));
    MakeBillBenchCompany(path, shape).Close();
    LotBenchShape lots;
    lots.Rounds = BenchSmokeRun() ? 400 : 100000;
    AddLotBenchRows(path, lots);
    c.Db = CompanyFiles::OpenCompanyDatabase(path);
    c.List = CompanyFiles::OpenCompanyList();
    c.List.Execute(
        QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, "
                       "FolderExists) VALUES ('BENCH', 'BENCH', '2026-04-01', '2027-03-31', 'YES')"));
}

void BM_YearEnd(benchmark::State& state)
{
    Company c;
    Make(c);
    std::map<QString, double> shares;
    QElapsedTimer step;
    QString current;
    YearEnd::SetStepHook([&](const QString& name) {
        if (!current.isEmpty())
            shares[current] += double(step.nsecsElapsed()) / 1e9;
        // The deletes are one step together.
        current = name.startsWith(QStringLiteral("delete ")) ? QStringLiteral("deletes") : name;
        step.start();
    });
    int n = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("NEXT%1").arg(++n);
        current.clear();
        YearEnd::Run(c.Db, c.List, QStringLiteral("BENCH"), name, QDate(2027, 3, 31));
        if (!current.isEmpty())
            shares[current] += double(step.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        QDir(Paths::CompanyFolder(name)).removeRecursively();
        state.ResumeTiming();
    }
    YearEnd::SetStepHook({});
    for (const auto& [name, seconds] : shares)
        state.counters[name.toStdString()] = seconds / double(state.iterations());
}

// Every opening called from the generator company into the next year that its year end made:
// masters, balances, quantities and the three books, one transaction, each step's share printed.
// Goal: under 10 s on one core, judged beside the bare copy of the company's file (BM_CopyCompanyFile).
void BM_CallOpeningBalances(benchmark::State& state)
{
    Company c;
    Make(c);
    YearEnd::Run(c.Db, c.List, QStringLiteral("BENCH"), QStringLiteral("NEXT"), QDate(2027, 3, 31));
    const Database next = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(QStringLiteral("NEXT")));
    std::map<QString, double> shares;
    QElapsedTimer step;
    QString current;
    CallOpeningBalances::SetStepHook([&](const QString& name) {
        if (!current.isEmpty())
            shares[current] += double(step.nsecsElapsed()) / 1e9;
        current = name;
        step.start();
    });
    for (auto _ : state) {
        current.clear();
        CallOpeningBalances::Run(
            next, c.List, QDate(2028, 3, 31), QStringLiteral("BENCH"), { true, true, true, true, true });
        if (!current.isEmpty())
            shares[current] += double(step.nsecsElapsed()) / 1e9;
    }
    CallOpeningBalances::SetStepHook({});
    for (const auto& [name, seconds] : shares)
        state.counters[name.toStdString()] = seconds / double(state.iterations());
}

void BM_CopyDatabase(benchmark::State& state)
{
    Company c;
    Make(c);
    const QString target = c.Dir.filePath(QStringLiteral("COPY.Zorb"));
    for (auto _ : state)
        DatabaseCopy::Copy(c.Db, target);
}

// The raw figure of the year end and of the openings called: the company's file copied bare,
// its bytes read and written and the copy flushed to the disk.
void BM_CopyCompanyFile(benchmark::State& state)
{
    Company c;
    Make(c);
    const QString target = c.Dir.filePath(QStringLiteral("COPY.Zorb"));
    for (auto _ : state) {
        QFile::remove(target);
        if (!QFile::copy(c.Db.Path(), target)) {
            state.SkipWithError("the company's file could not be copied");
            break;
        }
        QFile copy(target);
        if (!copy.open(QIODevice::ReadWrite) || ::fsync(copy.handle()) != 0) {
            state.SkipWithError("the copy could not be flushed");
            break;
        }
    }
    state.counters["file_mb"] = double(QFileInfo(c.Db.Path()).size()) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_YearEnd)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_CallOpeningBalances)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_CopyDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyCompanyFile)->Unit(benchmark::kMillisecond);
