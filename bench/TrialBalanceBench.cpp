// The trial balance of a year's books: every account's opening balance and the sums of its ledger
// rows up to a date, written into the report table, as the trial balance, the final accounts and
// the editing-entry grids build it before they read. Measured on a company of 1,000,000 ledger rows
// (300,000 cash vouchers and 100,000 journal vouchers of 2 to 6 rows over 2,000 parties in 30
// groups of the three categories), against the bare grouped sum of the ledger on its covering
// index:
//   SELECT AccCode, SUM(Damt), SUM(Camt) FROM tbl_TrnMan WHERE Date <= ? GROUP BY AccCode
// Goal: each build within 2x of that sum (the ratio of the quickest runs' processor times is
// printed as "x_raw"); the statements built from it (the profit and loss account with its net
// result, gross profit and two-sided table, its date change, and the balance sheet with the write
// of account 6) and the monthly figures within 3x. The multi-company trial balance, over this
// company and two listed copies of it, within 3.5x of one CallQryTrialBalanceUpto ("x_upto").
// The generated books are checked once first: debit balances equal credit balances (accounts 4
// and 6 aside) and sampled balances equal the accounts' current balances.
#include "BenchCompany.h"
#include "BenchRuns.h"

#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "finalaccounts/AccountFiguresMonthly.h"
#include "finalaccounts/BalanceSheet.h"
#include "finalaccounts/MultiTrialBalance.h"
#include "finalaccounts/ProfitAndLoss.h"
#include "finalaccounts/TrialBalance.h"
#include "finalaccounts/TrialBalanceReport.h"
#include "platform/HeapSettings.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>

namespace {

const QDate YearEnd(2027, 3, 31);

struct Company {
    QTemporaryDir Dir;
    Database Db;
    QString Problem; // the generated books do not balance
    Company()
    {
        BenchCompanyShape shape;
        const bool smoke = BenchSmokeRun();
        shape.Accounts = smoke ? 50 : 2000;
        shape.Vouchers = smoke ? 1000 : 300000;
        shape.Journals = smoke ? 300 : 100000;
        shape.Groups = 30;
        shape.BalancedOpenings = true;
        Db = MakeBenchCompany(Dir.filePath(QStringLiteral("DATA.Zorb")), shape);
        Check();
    }
    void Check()
    {
        TrialBalance::Build(Db, TrialBalance::Run::Upto(YearEnd));
        const Money debit = Db.Scalar(QStringLiteral("SELECT SUM(CuBal) FROM tbl_TempTrialBalanceUpto WHERE "
                                                     "CuBal > 0 AND AccCode NOT IN (4, 6)"))
                                .ToMoney();
        const Money credit = Db.Scalar(QStringLiteral("SELECT SUM(CuBal) FROM tbl_TempTrialBalanceUpto WHERE "
                                                      "CuBal < 0 AND AccCode NOT IN (4, 6)"))
                                 .ToMoney();
        if (debit != -credit)
            Problem = QStringLiteral("debit balances %1, credit balances %2")
                          .arg(debit.Format(), credit.Format());
        Statement sample = Db.Query(QStringLiteral(
            "SELECT AccCode, CuBal FROM tbl_TempTrialBalanceUpto WHERE AccCode % 97 = 1 OR AccCode <= 6"));
        while (sample.Step()) {
            const int64_t code = sample.GetInt(QStringLiteral("AccCode"));
            if (sample.GetMoney(QStringLiteral("CuBal")) != LedgerRows::CurrentBalance(Db, code).Amount)
                Problem = QStringLiteral("account %1 differs from its current balance").arg(code);
        }
    }
};

Company& Shared()
{
    static Company c;
    return c;
}

// Seconds of the quickest iteration of each case, for the ratios.
std::map<std::string, double>& Seconds()
{
    static std::map<std::string, double> s;
    return s;
}

template <typename F> void Measure(benchmark::State& state, const char* name, F work)
{
    Company& c = Shared();
    if (!c.Problem.isEmpty()) {
        state.SkipWithError(qPrintable(c.Problem));
        return;
    }
    // The quickest iteration's processor time: other work on the machine only ever adds to a
    // figure.
    double each = 1e300;
    for (auto _ : state) {
        const std::clock_t begin = std::clock();
        work(c.Db);
        each = std::min(each, double(std::clock() - begin) / CLOCKS_PER_SEC);
    }
    Seconds()[name] = each;
    const auto raw = Seconds().find("raw");
    if (raw != Seconds().end() && raw->second > 0)
        state.counters["x_raw"] = each / raw->second;
    state.counters["ledger_rows"]
        = double(c.Db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan")).ToInt());
}

void BM_RawGroupedSum(benchmark::State& state)
{
    Measure(state, "raw", [](const Database& db) {
        Statement st = db.Query(
            QStringLiteral(
                "SELECT AccCode, SUM(Damt), SUM(Camt) FROM tbl_TrnMan WHERE Date <= ? GROUP BY AccCode"),
            YearEnd);
        int64_t rows = 0;
        while (st.Step())
            rows += st.Column(1).ToInt();
        benchmark::DoNotOptimize(rows);
    });
}
BENCHMARK(BM_RawGroupedSum)->Unit(benchmark::kMillisecond);

void BM_CallQryTrialBalanceUpto(benchmark::State& state)
{
    Measure(state, "upto", [](const Database& db) { TrialBalance::CallQryTrialBalanceUpto(db, YearEnd); });
}
BENCHMARK(BM_CallQryTrialBalanceUpto)->Unit(benchmark::kMillisecond);

void BM_CallQryTrialBalanceFromUpto(benchmark::State& state)
{
    Measure(state, "fromupto", [](const Database& db) {
        TrialBalance::CallQryTrialBalanceFromUpto(db, QDate(2026, 10, 1), YearEnd);
    });
}
BENCHMARK(BM_CallQryTrialBalanceFromUpto)->Unit(benchmark::kMillisecond);

// What the landscape report's Reports button builds: the period's trial balance and its two sides.
void BM_LandscapeFill(benchmark::State& state)
{
    Measure(state, "landscape", [](const Database& db) {
        Transaction tx(db);
        TrialBalance::Build(db, TrialBalance::Run::FromUpto(QDate(2026, 4, 1), YearEnd));
        TrialBalanceReport::Filltbl_TempTFormatTrialBalanceUpto(db, QString(), QString());
        tx.Commit();
    });
}
BENCHMARK(BM_LandscapeFill)->Unit(benchmark::kMillisecond);

// The profit and loss account's Reports: the trial balance, the net result, the gross profit and
// the two-sided table.
void BM_ProfitAndLossBuild(benchmark::State& state)
{
    Measure(state, "pnl", [](const Database& db) {
        Transaction tx(db);
        TrialBalance::Build(db, TrialBalance::Run::Upto(YearEnd));
        benchmark::DoNotOptimize(ProfitAndLoss::NetProfitLoss(db));
        benchmark::DoNotOptimize(ProfitAndLoss::GPAmtAndPercentage(db).GP);
        ProfitAndLoss::Filltbl_TempTFormatProfitLossAccount(db);
        tx.Commit();
    });
}
BENCHMARK(BM_ProfitAndLossBuild)->Unit(benchmark::kMillisecond);

// A change of the statements window's As On date: the trial balance and the net result shown.
void BM_ProfitAndLossDateChange(benchmark::State& state)
{
    Measure(state, "pnl_date", [](const Database& db) {
        TrialBalance::CallQryTrialBalanceUpto(db, QDate(2026, 12, 31));
        benchmark::DoNotOptimize(ProfitAndLoss::GetNetProfitLoss(ProfitAndLoss::NetProfitLoss(db)).Amount);
    });
}
BENCHMARK(BM_ProfitAndLossDateChange)->Unit(benchmark::kMillisecond);

// The balance sheet's Editing: each run is of another date, so account 6 is written every time.
void BM_BalanceSheetBuild(benchmark::State& state)
{
    int run = 0;
    Measure(state, "sheet",
        [&run](const Database& db) { BalanceSheet::CallBuild(db, YearEnd.addDays(-(run++ % 2) * 90)); });
}
BENCHMARK(BM_BalanceSheetBuild)->Unit(benchmark::kMillisecond);

void BM_MonthlyFigures(benchmark::State& state)
{
    Measure(state, "monthly", [](const Database& db) {
        Transaction tx(db);
        AccountFiguresMonthly::Filltbl_TempAccountValuesMonthly(db, QDate(2026, 4, 1), YearEnd);
        tx.Commit();
    });
}
BENCHMARK(BM_MonthlyFigures)->Unit(benchmark::kMillisecond);

// Two copies of the company in a program folder of their own, in its company list without
// passwords, listed by the company.
struct ListedCopies {
    QTemporaryDir Home;
    Database List;
    ListedCopies()
    {
        Database& db = Shared().Db;
        qputenv("TAKABOOKS_HOME", Home.path().toUtf8());
        List = CompanyFiles::OpenCompanyList();
        QStringList folders { QStringLiteral("COPYA"), QStringLiteral("COPYB") };
        for (const QString& f : folders) {
            QDir(Home.path()).mkpath(f);
            QFile::copy(Shared().Dir.filePath(QStringLiteral("DATA.Zorb")), Paths::CompanyDatabase(f));
            List.Execute(
                QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, "
                               "ToDate, FolderExists) VALUES (?, ?, '2026-04-01', '2027-03-31', 'YES')"),
                f, f);
        }
        MultiTrialBalance::SaveList(db, folders);
    }
};

void BM_MultiCompanyTrialBalance(benchmark::State& state)
{
    static ListedCopies copies;
    Measure(state, "multi", [](const Database& db) {
        OtherCompanyRights rights(copies.List, QStringLiteral("BENCH"), {}, OtherCompanyRights::Work::Read);
        Transaction tx(db);
        const auto left
            = MultiTrialBalance::MultiUptoTrialBalance(db, QStringLiteral("BENCH"), YearEnd, rights);
        tx.Commit();
        if (!left.empty())
            throw DbError(1, left.front().Folder + QStringLiteral(": ") + left.front().Reason);
    });
    const auto upto = Seconds().find("upto");
    if (upto != Seconds().end() && upto->second > 0)
        state.counters["x_upto"] = Seconds()["multi"] / upto->second;
}
BENCHMARK(BM_MultiCompanyTrialBalance)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The allocator as the program sets it, so that what is measured is what the user gets.
    HeapSettings::Apply();
    benchmark::Initialize(&argc, argv);
    const int status = RunBenchmarks();
    benchmark::Shutdown();
    const auto& s = Seconds();
    const auto raw = s.find("raw");
    if (raw != s.end() && raw->second > 0)
        for (const auto& [name, seconds] : s)
            std::printf("%-10s %8.1f ms  %.2fx the raw grouped sum\n", name.c_str(), seconds * 1000,
                seconds / raw->second);
    const auto upto = s.find("upto"), multi = s.find("multi");
    if (upto != s.end() && multi != s.end() && upto->second > 0)
        std::printf("multi      %.2fx one CallQryTrialBalanceUpto\n", multi->second / upto->second);
    return status;
}
