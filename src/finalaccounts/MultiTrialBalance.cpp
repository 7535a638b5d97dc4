#include "finalaccounts/MultiTrialBalance.h"

#include "db/CompanyFiles.h"
#include "db/SavedQueries.h"
#include "finalaccounts/TrialBalance.h"
#include "masters/CopyMasterToSameYearCompanies.h"

#include <QSet>

namespace MultiTrialBalance {

namespace {

const QString Columns = QStringLiteral(
    "AccCode, AccName, OpBal, DbAmt, CrAmt, CuBal, GroupCode, GroupName, CategoryCode, CategoryName");

// A listed company's rows read on its own connection and written by `insert`. The connection
// only reads the trial balance: it is opened read-only with the views that query reads and
// nothing else (a working connection's report tables and other views cost a tenth of the run).
void AppendOther(Statement& insert, const QString& folder, const QDate& asOn)
{
    const QString path = CopyMasterToSameYearCompanies::ReadyDatabase({ folder, QString() });
    Database other = Database::Open(path, Database::Mode::ReadOnly);
    SavedQueries::CreateViewsRead(other, TrialBalance::UptoQuery);
    Statement rows = SavedQuery(other, TrialBalance::UptoQuery);
    rows.Bind(QStringLiteral(":AsOn"), asOn);
    const int partyCode = rows.ColumnIndex(QStringLiteral("PloPartyCode"));
    insert.Bind(11, folder);
    while (rows.Step()) {
        // Each value as the company's query gives it, written before the next row is read.
        for (int i = 0; i < 10; ++i)
            insert.BindColumnInPlace(i + 1, rows, i);
        insert.BindColumnInPlace(12, rows, partyCode);
        insert.Exec();
        insert.Reset();
    }
}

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

std::vector<LeftOut> MultiUptoTrialBalance(const Database& db, const QString& ownFolder, const QDate& asOn)
{
    Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + Table);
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
    QSet<QString> seen;
    for (const QString& folder : ListedFolders(db)) {
        // Each company once, and never the open one a second time.
        const QString key = folder.trimmed().toLower();
        if (seen.contains(key) || key == ownFolder.trimmed().toLower())
            continue;
        seen.insert(key);
        Transaction company(db);
        try {
            AppendOther(insert, folder.trimmed(), asOn);
            company.Commit();
        } catch (const CopyMasterToSameYearCompanies::Refused& e) {
            left.push_back({ folder, e.Reason() });
        } catch (const DbError& e) {
            if (e.IsBusy())
                left.push_back({ folder, QStringLiteral("Its database is busy.") });
            else
                left.push_back({ folder, e.Message() });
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
    Statement st = companyList.Query(QStringLiteral("SELECT FolderName, CompanyName FROM tbl_CompanyMaster "
                                                    "WHERE FolderExists = 'YES' AND FolderName <> ? "
                                                    "ORDER BY FolderName"),
        ownFolder.trimmed());
    while (st.Step()) {
        const QString folder = st.GetText(QStringLiteral("FolderName")).trimmed();
        out.push_back(
            { folder, st.GetText(QStringLiteral("CompanyName")), listed.contains(folder.toLower()) });
    }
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
