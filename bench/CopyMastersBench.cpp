// Saving an account in a company with four more companies of its year: the save is followed by
// the copy into the four, each opened, brought to the template, written in its own transaction
// and closed. Each company holds 500 accounts and 20,000 cash vouchers.
// Goal on one core: the copy into the four companies in under 250 ms, so that Save answers at once.
#include "BenchCompany.h"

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

void BM_AccountCopiedIntoTheCompaniesOfTheYear(benchmark::State& state)
{
    static Companies companies;
    static int n = 0; // every run adds new names
    // The open company the copy starts from, handed over as the account window hands it.
    const CopyMasterToSameYearCompanies::Origin origin = CopyMasterToSameYearCompanies::OriginOf(State());
    const int first = n + 1;
    for (auto _ : state) {
        AccountMaster::CopySource source;
        source.From = origin;
        source.OriginalName = QStringLiteral("NEW PARTY %1").arg(++n);
        source.GroupName = QStringLiteral("CASH-IN-HAND");
        source.Account.insert(QStringLiteral("Name"), source.OriginalName);
        source.Account.insert(QStringLiteral("SalePurchaseTaxCode"), 1);
        const auto outcome = AccountCopies::AddToAll(source);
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

} // namespace
