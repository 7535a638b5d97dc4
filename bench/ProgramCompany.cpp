// Makes a program folder holding one listed company, "BENCH TEXTILES" in folder BENCH (its year
// 1 April 2026 to 31 March 2027), filled by the benchmarks' own generator: the cash account on one
// side of every voucher. The outside measurements start the real program on it.
//   bench_program_company <program folder> <cash vouchers>
// The folder must not hold a company list yet. Beside the window's figure, what the bare query of
// the cash account's lines with their running balance costs on that company, in a process of its
// own as the program's first window is (milliseconds of the wall clock and of processor time, the
// connection opened and the rows stepped); with "all", every account's lines in the order of the
// ledger of every account (by the account's name and code, then date), each with its account's
// running balance:
//   bench_program_company --raw-query <program folder> [all]
#include "BenchCompany.h"

#include "db/CompanyFiles.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

// The processor time this thread has used, in milliseconds.
qint64 ThreadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The same query as the ledger benchmark's BM_RawLedgerQuery, on a plain connection; with
// `every`, the same lines of every account.
int RawQuery(const QString& home, bool every)
{
    const QByteArray path = QFile::encodeName(home + QStringLiteral("/BENCH/DATA.Zorb"));
    const char* sql = every
        ? "SELECT a.Name, t.AccCode, t.Date, t.Type, t.SrNo, r.Name, t.Damt, t.Camt, "
          "sum(t.Damt - t.Camt) OVER (PARTITION BY a.Name, t.AccCode ORDER BY t.Date, t.Damt DESC, "
          "t.Type, t.SrNo, t.rowid ROWS UNBOUNDED PRECEDING) AS Balance "
          "FROM tbl_TrnMan AS t LEFT JOIN tbl_AccountMaster AS a ON a.Code = t.AccCode "
          "LEFT JOIN tbl_AccountMaster AS r ON r.Code = t.RefAccCode "
          "WHERE t.Date >= ?2 AND t.Date <= ?3"
        : "SELECT t.Date, t.Type, t.SrNo, r.Name, t.Damt, t.Camt, "
          "sum(t.Damt - t.Camt) OVER (ORDER BY t.Date, t.Damt DESC, t.Type, t.SrNo, t.rowid "
          "ROWS UNBOUNDED PRECEDING) AS Balance "
          "FROM tbl_TrnMan AS t LEFT JOIN tbl_AccountMaster AS r ON r.Code = t.RefAccCode "
          "WHERE t.AccCode = ?1 AND t.Date >= ?2 AND t.Date <= ?3";
    const int balanceColumn = every ? 8 : 6;
    const qint64 cpuBefore = ThreadCpuMs();
    QElapsedTimer clock;
    clock.start();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s cannot be opened\n", path.constData());
        sqlite3_close(db);
        return 1;
    }
    // The company file's page cache and the sorter's memory as the program sets them.
    sqlite3_exec(db, "PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, 1);
    sqlite3_bind_text(st, 2, "2026-04-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, "2027-03-31", -1, SQLITE_STATIC);
    int64_t rows = 0;
    int64_t balance = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        balance += sqlite3_column_int64(st, balanceColumn);
        ++rows;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    const qint64 ms = clock.elapsed();
    if (rows == 0) {
        std::fprintf(stderr, "the cash account has no lines\n");
        return 1;
    }
    std::printf("%lld %lld\n", static_cast<long long>(ms), static_cast<long long>(ThreadCpuMs() - cpuBefore));
    return balance == INT64_MIN ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if ((args.size() == 3 || (args.size() == 4 && args[3] == QStringLiteral("all")))
        && args[1] == QStringLiteral("--raw-query"))
        return RawQuery(QFileInfo(args[2]).absoluteFilePath(), args.size() == 4);
    bool number = false;
    const int vouchers = args.size() == 3 ? args[2].toInt(&number) : 0;
    if (!number || vouchers < 1) {
        std::fprintf(stderr,
            "usage: bench_program_company <program folder> <cash vouchers>\n"
            "       bench_program_company --raw-query <program folder> [all]\n");
        return 2;
    }
    const QString home = QFileInfo(args[1]).absoluteFilePath();
    if (QFileInfo::exists(home + QStringLiteral("/dlf.Zorb"))) {
        std::fprintf(stderr, "%s already holds a company list\n", qPrintable(home));
        return 2;
    }
    QDir().mkpath(home);
    qputenv("TAKABOOKS_HOME", QFile::encodeName(home));
    try {
        CompanyFiles::PrepareProgramFolder();
        const QString folder = QStringLiteral("BENCH");
        QDir(home).mkdir(folder);
        BenchCompanyShape shape;
        shape.Vouchers = vouchers;
        const QString path = Paths::CompanyDatabase(folder);
        MakeBenchCompany(path, shape);
        ProtectedFiles::Restrict(path);
        Database list = CompanyFiles::OpenCompanyList();
        list.Execute(
            QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, "
                           "CompanyType, FolderExists) VALUES (?, ?, ?, ?, 'LOTREGISTER', 'YES')"),
            QStringLiteral("BENCH TEXTILES"), folder, QDate(2026, 4, 1), QDate(2027, 3, 31));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
