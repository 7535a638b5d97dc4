#include "finalaccounts/MultiTrialBalance.h"

#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/DatabaseFaults.h"
#include "db/OtherCompanyRights.h"
#include "db/SavedQueries.h"
#include "finalaccounts/TrialBalance.h"

#include <QSet>
#include <array>
#include <future>
#include <optional>

namespace MultiTrialBalance {

namespace {

const QString Columns = QStringLiteral(
    "AccCode, AccName, OpBal, DbAmt, CrAmt, CuBal, GroupCode, GroupName, CategoryCode, CategoryName");

// A listed company's rows as its query gives them: the ten columns, then the party code.
using MultiOtherRow = std::array<Value, 11>;

// A listed company's rows read on a connection of its own. The connection only reads the trial
// balance: it is opened read-only with the views that query reads and nothing else (a working
// connection's report tables and other views cost a tenth of the run). It touches nothing of the
// open company, so that it may run beside it on a thread of its own.
std::vector<MultiOtherRow> ReadOtherCompany(const QString& path, const QDate& asOn)
{
    Database other = Database::Open(path, Database::Mode::ReadOnly);
    SavedQueries::CreateViewsRead(other, TrialBalance::UptoQuery);
    Statement rows = SavedQuery(other, TrialBalance::UptoQuery);
    rows.Bind(QStringLiteral(":AsOn"), asOn);
    const int partyCode = rows.ColumnIndex(QStringLiteral("PloPartyCode"));
    std::vector<MultiOtherRow> out;
    while (rows.Step()) {
        MultiOtherRow& row = out.emplace_back();
        for (int i = 0; i < 10; ++i)
            row[size_t(i)] = rows.Column(i);
        row[10] = rows.Column(partyCode);
    }
    return out;
}

// Companies read at once beside the open one.
constexpr size_t MultiReadsAtOnce = 3;

} // namespace

QStringList ListedFolders(const Database& db)
{
    QStringList out;
    for (Statement st
         = db.Query(QStringLiteral("SELECT FolderName FROM tbl_MultiCompanyList ORDER BY FolderName"));
         st.Step();)
        out << st.GetText(QStringLiteral("FolderName"));
    return out;
}

std::vector<LeftOut> MultiUptoTrialBalance(
    const Database& db, const QString& ownFolder, const QDate& asOn, OtherCompanyRights& rights)
{
    // Faults are told against the open company, `db`; each listed company is named in its own.
    const DatabaseFaults::OpenCompany open { db.Path(), ownFolder.trimmed() };
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + Table);
    // Each listed company once, and never the open one a second time; made ready (upgraded where it
    // must be) here, one after another, in name order.
    struct Listed {
        QString Folder;
        QString Path;
        std::optional<QString> Refused;
        std::future<std::vector<MultiOtherRow>> Rows;
    };
    std::vector<Listed> listed;
    QSet<QString> seen;
    for (const QString& folder : ListedFolders(db)) {
        const QString key = folder.trimmed().toLower();
        if (seen.contains(key) || key == ownFolder.trimmed().toLower())
            continue;
        seen.insert(key);
        Listed& l = listed.emplace_back();
        l.Folder = folder;
        try {
            l.Path = rights.PathToRead(folder.trimmed());
        } catch (const CompanyRefused& e) {
            l.Refused = e.Reason();
        } catch (const DbError& e) {
            l.Refused = e.IsBusy()
                ? QStringLiteral("Its database is busy.")
                : DatabaseFaults::Why(e, DatabaseFaults::ReportNotMade, folder.trimmed(), open);
        }
    }
    // The listed companies are read while the open one is: the user waits for the longest read,
    // not for their sum.
    size_t started = 0;
    const auto startReads = [&](size_t upTo) {
        for (; started < listed.size() && started < upTo; ++started)
            if (!listed[started].Refused)
                listed[started].Rows
                    = std::async(std::launch::async, ReadOtherCompany, listed[started].Path, asOn);
    };
    startReads(MultiReadsAtOnce);
    {
        Statement own = db.Prepare(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (") + Columns
            + QStringLiteral(", FasFolderName, PloPartyCode, PloPartyName) SELECT ") + Columns
            + QStringLiteral(", ?1, PloPartyCode, '' FROM (") + SavedQueries::Sql(TrialBalance::UptoQuery)
            + QStringLiteral(")"));
        own.Bind(1, ownFolder);
        own.Bind(QStringLiteral(":AsOn"), asOn);
        own.Exec();
    }
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (") + Columns
        + QStringLiteral(
            ", FasFolderName, PloPartyCode, PloPartyName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"));
    std::vector<LeftOut> left;
    for (size_t i = 0; i < listed.size(); ++i) {
        startReads(i + 1 + MultiReadsAtOnce);
        Listed& l = listed[i];
        if (l.Refused) {
            left.push_back({ l.Folder, *l.Refused });
            continue;
        }
        Transaction company(db);
        try {
            const std::vector<MultiOtherRow> rows = l.Rows.get();
            const QString folder = l.Folder.trimmed();
            insert.Bind(11, folder);
            for (const MultiOtherRow& row : rows) {
                // Each value as the company's query gives it.
                for (int c = 0; c < 10; ++c)
                    insert.Bind(c + 1, row[size_t(c)]);
                insert.Bind(12, row[10]);
                insert.Exec();
                insert.Reset();
            }
            company.Commit();
        } catch (const DbError& e) {
            if (e.IsBusy())
                left.push_back({ l.Folder, QStringLiteral("Its database is busy.") });
            else
                left.push_back({ l.Folder,
                    DatabaseFaults::Why(e, DatabaseFaults::ReportNotMade, l.Folder.trimmed(), open) });
        }
    }
    tx.Commit();
    return left;
}

QString LeftOutMessage(const std::vector<LeftOut>& left)
{
    if (left.empty())
        return {};
    QStringList lines { QStringLiteral("Not Included In The Multi-Company Trial Balance :") };
    for (const LeftOut& l : left)
        lines << l.Folder + QStringLiteral(" : ") + l.Reason;
    return lines.join(u'\n');
}

std::vector<Candidate> Candidates(const Database& db, const Database& companyList, const QString& ownFolder)
{
    QSet<QString> listed;
    for (const QString& f : ListedFolders(db))
        listed.insert(f.trimmed().toLower());
    std::vector<Candidate> out;
    for (const CompanyListRows::Company& c :
        CompanyListRows(companyList).Shown({ .ExceptFolder = ownFolder }, CompanyListRows::Order::Folder))
        out.push_back({ c.Folder, c.Name, listed.contains(c.Folder.toLower()) });
    return out;
}

void SaveList(const Database& db, const QStringList& folders)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    db.Execute(QStringLiteral("DELETE FROM tbl_MultiCompanyList"));
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO tbl_MultiCompanyList (FolderName) VALUES (?)"));
    for (const QString& f : folders) {
        insert.Bind(1, f.trimmed());
        insert.Exec();
        insert.Reset();
    }
    tx.Commit();
}

} // namespace MultiTrialBalance
