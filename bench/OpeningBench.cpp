// Opening a company from the company list as the user does it: Enter (Alt+E) on the list, timed
// to the main window painted with the company open, on a company of a million cash vouchers (two
// million ledger lines, some 530 MB) made by the benchmarks' own generator. The opening reads
// every page of the file once to check it, so beside it stands the bare check of the same file
// (`PRAGMA quick_check` on a plain connection) in the same process: the opening goal is a ratio
// to it, which holds however fast the machine and its disk are. The check runs on a thread of
// its own while the window's thread keeps answering: the longest the window's thread went
// without answering while the company opened (a timer's beats on it 10 ms apart) is the figure
// of BM_OpenCompanyMillionWindowBlocked, whose goal is the 0.3 s in which a key must be answered.
#include "BenchCompany.h"
#include "BenchRuns.h"

#include "app/CompanyOpening.h"
#include "app/RegisterWindows.h"
#include "app/StartUp.h"
#include "app/frmCompanyMaster.h"
#include "app/frmProcessbar.h"
#include "app/mdimain.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/HeapSettings.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

// A program folder of its own holding one listed company, "BENCH TEXTILES" in folder BENCH; the
// one TAKABOOKS_BENCH_PROGRAM_FOLDER names when it was made before (bench_program_company, the
// same company), so that runs of two builds open the same file.
struct ProgramFolder {
    QTemporaryDir Home;
    QString Database;
    explicit ProgramFolder(int vouchers)
    {
        const QString made = qEnvironmentVariable("TAKABOOKS_BENCH_PROGRAM_FOLDER");
        if (!made.isEmpty() && QFile::exists(made + QStringLiteral("/BENCH/DATA.Zorb"))) {
            qputenv("TAKABOOKS_HOME", QFile::encodeName(made));
            Database = Paths::CompanyDatabase(QStringLiteral("BENCH"));
            return;
        }
        qputenv("TAKABOOKS_HOME", QFile::encodeName(Home.path()));
        CompanyFiles::PrepareProgramFolder();
        const QString folder = QStringLiteral("BENCH");
        QDir(Home.path()).mkdir(folder);
        Database = Paths::CompanyDatabase(folder);
        BenchCompanyShape shape;
        shape.Vouchers = vouchers;
        MakeBenchCompany(Database, shape);
        ProtectedFiles::Restrict(Database);
        const ::Database list = CompanyFiles::OpenCompanyList();
        list.Execute(
            QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, "
                           "CompanyType, FolderExists) VALUES (?, ?, ?, ?, 'LOTREGISTER', 'YES')"),
            QStringLiteral("BENCH TEXTILES"), folder, QDate(2026, 4, 1), QDate(2027, 3, 31));
    }
};

ProgramFolder& Million()
{
    static ProgramFolder p(BenchSmokeRun() ? 200 : 1000000);
    return p;
}

// The bare check of the whole file, as the opening checks it.
void BM_QuickCheckMillion(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(Million().Database);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the company cannot be opened");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
        const bool ok = sqlite3_step(st) == SQLITE_ROW
            && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
        if (!ok)
            state.SkipWithError("the company's check found a fault");
    }
    sqlite3_close(db);
}
BENCHMARK(BM_QuickCheckMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// One opening from the list: the wall clock from Alt+E to the main window painted, and the
// longest the window's thread went without answering meanwhile.
struct Opening {
    qint64 Ms = 0;
    qint64 LongestBlockMs = 0;
    bool Opened = false;
};

Opening OpenFromTheList()
{
    Million();
    Opening o;
    if (!OpenCompanyList())
        return o;
    mdimain& main = Forms::Get<mdimain>();
    main.resize(1400, 900);
    main.show();
    frmCompanyMaster& list = Forms::Get<frmCompanyMaster>();
    QCoreApplication::processEvents();
    QElapsedTimer beat;
    QTimer probe;
    QObject::connect(
        &probe, &QTimer::timeout, [&] { o.LongestBlockMs = std::max(o.LongestBlockMs, beat.restart()); });
    QElapsedTimer clock;
    clock.start();
    beat.start();
    probe.start(10);
    // Alt+E presses the list's Enter button.
    if (auto* enter = list.findChild<QPushButton*>(QStringLiteral("cmdExit")))
        enter->click();
    QCoreApplication::processEvents();
    QImage shot(main.size(), QImage::Format_ARGB32_Premultiplied);
    main.render(&shot);
    benchmark::DoNotOptimize(shot.constBits());
    o.Ms = clock.elapsed();
    o.LongestBlockMs = std::max(o.LongestBlockMs, beat.elapsed());
    probe.stop();
    o.Opened = State().CompanyConnection.IsOpen();
    CompanyOpening::CloseCompany();
    Forms::Reset();
    return o;
}

void BM_OpenCompanyMillion(benchmark::State& state)
{
    for (auto _ : state) {
        const Opening o = OpenFromTheList();
        if (!o.Opened)
            state.SkipWithError("the company did not open");
        state.counters["blocked_ms"] = double(o.LongestBlockMs);
    }
}
BENCHMARK(BM_OpenCompanyMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenCompanyMillionWindowBlocked(benchmark::State& state)
{
    qint64 longest = 0;
    for (auto _ : state) {
        const Opening o = OpenFromTheList();
        if (!o.Opened)
            state.SkipWithError("the company did not open");
        longest = std::max(longest, o.LongestBlockMs);
        state.SetIterationTime(double(o.LongestBlockMs) / 1000.0);
    }
    state.counters["longest_ms"] = double(longest);
}
BENCHMARK(BM_OpenCompanyMillionWindowBlocked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    HeapSettings::Apply();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    frmProcessbar::ShowOverLongWork();
    RegisterWindows();
    benchmark::Initialize(&argc, argv);
    const int status = RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
