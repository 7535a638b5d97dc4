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
        s.Company.AccessRight = QStringLiteral("Administrator");
    }
};

void BM_AccountCopiedIntoTheCompaniesOfTheYear(benchmark::State& state)
{
    static Companies companies;
    static int n = 0; // every run adds new names
    for (auto _ : state) {
        AccountMaster::CopySource source;
        source.OriginalName = QStringLiteral("NEW PARTY %1").arg(++n);
        source.GroupName = QStringLiteral("CASH-IN-HAND");
        source.Account.insert(QStringLiteral("Name"), source.OriginalName);
        source.Account.insert(QStringLiteral("SalePurchaseTaxCode"), 1);
        const auto outcome = AccountCopies::AddToAll(source);
        if (int(outcome.Changed.size()) != companies.Others) {
            const std::string why = outcome.Message(QStringLiteral("Not copied:")).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.counters["companies"] = double(companies.Others);
}
BENCHMARK(BM_AccountCopiedIntoTheCompaniesOfTheYear)->Unit(benchmark::kMillisecond);

} // namespace
