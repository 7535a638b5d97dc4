// Saving an account in a company with four more companies of its year: the save is followed by
// the copy into the four, each opened, brought to the template, written in its own transaction
// and closed. Each company holds 500 accounts and 20,000 cash vouchers.
// Goal on one core: the copy into the four companies in under 250 ms, so that Save answers at once;
// judged beside the rows one copy adds to each company written again bare, each company's file
// opened, its rows written in one transaction with the same flush and the file closed
// (BM_AccountRowsWrittenBareIntoTheCompaniesOfTheYear).
#include "BenchCompany.h"
#include "BenchSteps.h"

#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "masters/CopyAccountsToSameYearCompanies.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Companies {
    QTemporaryDir Home;
    int Others = 4;
    Companies()
    {
        qputenv("TAKABOOKS_HOME", Home.path().toLocal8Bit());
        CompanyFiles::PrepareProgramFolder();
        BenchCompanyShape shape;
        if (BenchSmokeRun()) {
            shape.Vouchers = 500;
            Others = 2;
        } else {
            shape.Vouchers = 20000;
        }
        const QDate from(2026, 4, 1);
        ProgramState& s = State();
        s.CompanyListConnection = CompanyFiles::OpenCompanyList();
        QString first;
        for (int i = 0; i <= Others; ++i) {
            const QString folder = QStringLiteral("CO%1").arg(i);
            QDir(Home.path()).mkdir(folder);
            const QString path = Paths::CompanyDatabase(folder);
            if (first.isEmpty()) {
                MakeBenchCompany(path, shape);
                first = path;
            } else {
                QFile::copy(first, path);
            }
            s.CompanyListConnection.Execute(
                QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, "
                               "FolderExists) VALUES (?, ?, ?, ?, 'YES')"),
                folder, folder, from, from.addYears(1).addDays(-1));
        }
        s.CompanyConnection
            = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(QStringLiteral("CO0")));
        s.Company.CompanyFolderName = QStringLiteral("CO0");
        s.Company.CompanyFromDate = from;
        s.Company.AccessRight = CompanyRights::Level::Administrator;
    }
};

Companies& Shared()
{
    static Companies companies;
    return companies;
}

// Every run adds new names.
int n = 0;

AccountMaster::CopySource NewParty(const CopyMasterToSameYearCompanies::Origin& origin, int i)
{
    AccountMaster::CopySource source;
    source.From = origin;
    source.OriginalName = QStringLiteral("NEW PARTY %1").arg(i);
    source.GroupName = QStringLiteral("CASH-IN-HAND");
    source.Account.insert(QStringLiteral("Name"), source.OriginalName);
    source.Account.insert(QStringLiteral("SalePurchaseTaxCode"), 1);
    return source;
}

void BM_AccountCopiedIntoTheCompaniesOfTheYear(benchmark::State& state)
{
    Companies& companies = Shared();
    // The open company the copy starts from, handed over as the account window hands it.
    const CopyMasterToSameYearCompanies::Origin origin = CopyMasterToSameYearCompanies::OriginOf(State());
    const int first = n + 1;
    for (auto _ : state) {
        const auto outcome = AccountCopies::AddToAll(NewParty(origin, ++n));
        if (int(outcome.Changed.size()) != companies.Others) {
            const QString why = outcome.Message(QStringLiteral("Not copied:"));
            const std::string told
                = (why.isEmpty() ? QStringLiteral("Copied into %1 of the %2 other companies")
                                       .arg(outcome.Changed.size())
                                       .arg(companies.Others)
                                 : why)
                      .toStdString();
            state.SkipWithError(told.c_str());
            return;
        }
    }
    // Every other company of the year holds every account the run added.
    const auto others = CopyMasterToSameYearCompanies::SameYearCompanies(
        origin, CopyMasterToSameYearCompanies::OpenCompany::LeftOut);
    if (int(others.size()) != companies.Others) {
        state.SkipWithError("The company list does not show every company of the year");
        return;
    }
    for (const auto& company : others) {
        const Database db
            = Database::Open(Paths::CompanyDatabase(company.FolderName), Database::Mode::ReadOnly);
        for (int i = first; i <= n; ++i)
            if (!db.Query(QStringLiteral("SELECT 1 FROM tbl_AccountMaster WHERE Name = ?"),
                       QStringLiteral("NEW PARTY %1").arg(i))
                     .Step()) {
                const std::string told = QStringLiteral("NEW PARTY %1 is missing from %2")
                                             .arg(i)
                                             .arg(company.FolderName)
                                             .toStdString();
                state.SkipWithError(told.c_str());
                return;
            }
    }
    state.counters["companies"] = double(companies.Others);
}
BENCHMARK(BM_AccountCopiedIntoTheCompaniesOfTheYear)->Unit(benchmark::kMillisecond);

// The rows `write` adds to each of `dbs` from the k-th on, taken company by company.
void TakeAddedRows(const std::vector<Database>& dbs, size_t k, const std::function<void()>& write,
    std::vector<AddedRows>& rows)
{
    if (k == dbs.size()) {
        write();
        return;
    }
    rows[k] = AddedRows::Of(dbs[k], [&] { TakeAddedRows(dbs, k + 1, write, rows); });
}

// The copy's raw figure: the rows one copy adds to each other company of the year, written again
// bare on SQLite's C API, each company's file opened, its rows written in one transaction with
// the program's journal and flush, and closed; taken out again untimed.
void BM_AccountRowsWrittenBareIntoTheCompaniesOfTheYear(benchmark::State& state)
{
    Companies& companies = Shared();
    const CopyMasterToSameYearCompanies::Origin origin = CopyMasterToSameYearCompanies::OriginOf(State());
    // A first copy brings every company to the template, so that the rows taken are one copy's.
    AccountCopies::AddToAll(NewParty(origin, ++n));
    std::vector<QByteArray> paths;
    std::vector<Database> dbs;
    for (const auto& company : CopyMasterToSameYearCompanies::SameYearCompanies(
             origin, CopyMasterToSameYearCompanies::OpenCompany::LeftOut)) {
        paths.push_back(QFile::encodeName(Paths::CompanyDatabase(company.FolderName)));
        dbs.push_back(Database::Open(Paths::CompanyDatabase(company.FolderName)));
    }
    if (int(dbs.size()) != companies.Others) {
        state.SkipWithError("The company list does not show every company of the year");
        return;
    }
    std::vector<AddedRows> rows(dbs.size());
    TakeAddedRows(
        dbs, 0, [&] { AccountCopies::AddToAll(NewParty(origin, ++n)); }, rows);
    size_t written = 0;
    for (const AddedRows& r : rows) {
        if (!r.Why().empty() || r.RowCount() == 0) {
            state.SkipWithError(r.Why().empty() ? "the copy added no rows" : r.Why().c_str());
            return;
        }
        written += r.RowCount();
    }
    std::string failed;
    for (auto _ : state) {
        for (size_t k = 0; k < paths.size() && failed.empty(); ++k) {
            sqlite3* h = nullptr;
            const bool ok
                = sqlite3_open_v2(paths[k].constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                && sqlite3_exec(
                       h, "PRAGMA journal_mode=PERSIST; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr)
                    == SQLITE_OK
                && rows[k].Write(h);
            if (!ok)
                failed = "the rows could not be written bare: " + std::string(sqlite3_errmsg(h));
            sqlite3_close(h);
        }
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
        state.PauseTiming();
        for (size_t k = 0; k < dbs.size(); ++k)
            rows[k].TakeOut(dbs[k].Handle());
        state.ResumeTiming();
    }
    state.counters["companies"] = double(companies.Others);
    state.counters["rows"] = double(written);
}
BENCHMARK(BM_AccountRowsWrittenBareIntoTheCompaniesOfTheYear)->Unit(benchmark::kMillisecond);

} // namespace
