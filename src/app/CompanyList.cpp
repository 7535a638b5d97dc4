#include "app/CompanyList.h"

#include "db/CompanyFiles.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"

#include <QDir>
#include <QFileInfo>

namespace CompanyList {
namespace {

const QString ShownRows = QStringLiteral("FolderExists = 'YES'");

bool FolderPresent(const QString& folder)
{
    // The folder name comes from the list; a name that could leave the program folder never counts.
    const QString path = Paths::CompanyFolder(folder);
    return Paths::IsValidFolderName(folder) && Paths::IsInside(Paths::ProgramFolder(), path)
        && QFileInfo::exists(path);
}

} // namespace

void RefreshCompanyFolders(const Database& list)
{
    std::vector<std::pair<QString, bool>> rows;
    {
        Statement st = list.Query(QStringLiteral("SELECT FolderName FROM tbl_CompanyMaster"));
        while (st.Step()) {
            const QString folder = st.GetText(QStringLiteral("FolderName"));
            rows.emplace_back(folder, FolderPresent(folder));
        }
    }
    // The marks are the list's upkeep, not a company's settings: a reader's window keeps them too.
    UnguardedWrites marks(list);
    Transaction tx(list);
    for (const auto& [folder, present] : rows)
        list.Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET FolderExists = ? WHERE FolderName = ? AND "
                                    "FolderExists IS NOT ?"),
            present ? "YES" : "NO", folder, present ? "YES" : "NO");
    tx.Commit();
}

std::vector<Value> Folders(const Database& list)
{
    std::vector<Value> folders;
    Statement st = list.Query(QStringLiteral("SELECT FolderName FROM tbl_CompanyMaster WHERE ") + ShownRows
        + QStringLiteral(" ORDER BY FromDate DESC, CompanyName, FolderName"));
    while (st.Step())
        folders.push_back(st.Column(0));
    return folders;
}

std::optional<FieldValues> Read(const Database& list, const QString& folder)
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_CompanyMaster");
    def.KeyColumn = QStringLiteral("FolderName");
    def.TextKey = true;
    const auto row = MasterTable(list, def).Read(Value(folder.trimmed()));
    if (!row || row->value(QStringLiteral("FolderExists")).ToText() != QStringLiteral("YES"))
        return std::nullopt;
    return row;
}

QString FirstCompanyType(const Database& list)
{
    return list.Scalar(QStringLiteral("SELECT CompanyType FROM tbl_CompanyMaster ORDER BY rowid LIMIT 1"))
        .ToText();
}

QString AdministratorPassword(const Database& list)
{
    return list
        .Scalar(QStringLiteral(
            "SELECT coalesce(PasswordAdministrator, '') FROM tbl_CompanyMaster ORDER BY rowid LIMIT 1"))
        .ToText();
}

QDate ProposedFromDate(const QDate& today)
{
    return QDate(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
}

QDate ToDateFor(const QDate& from)
{
    return from.addYears(1).addDays(-1);
}

QStringList Validate(const Database& list, const QString& name, const QString& folder, const QDate& from,
    const QDate& to, bool newCompany)
{
    QStringList failed;
    if (from.isValid() && to.isValid() && from > to)
        failed << QStringLiteral("FROM Date Cannot Be Greater Than TO Date...");
    if (name.trimmed().isEmpty())
        failed << QStringLiteral("Company Name Not Entered...");
    const QString f = folder.trimmed();
    if (f.isEmpty())
        failed << QStringLiteral("Folder Name Not Entered...");
    if (!newCompany)
        return failed;
    // The typing rules again at Save: a pasted or over-long name never reaches the disk.
    if (f.size() > 15)
        failed << QStringLiteral("Cannot Enter More Than 15 Characters...");
    else if (!f.isEmpty() && !Paths::IsValidFolderName(f))
        failed << QStringLiteral("Cannot Enter This Character...");
    if (QFileInfo::exists(Paths::CompanyFolder(f)))
        failed << QStringLiteral("This Folder Name Already Exists...");
    Q_UNUSED(list);
    return failed;
}

bool HasHiddenRow(const Database& list, const QString& folder)
{
    return list.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = ? AND "
                                      "FolderExists IS NOT 'YES'"),
                   folder.trimmed())
               .ToInt()
        > 0;
}

bool RowExists(const Database& list, const QString& folder)
{
    return list.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = ?"),
                   folder.trimmed())
               .ToInt()
        > 0;
}

QString Create(const Database& list, const NewCompany& company, bool replaceHidden, const QDate& today)
{
    const QString folder = company.Folder.trimmed();
    if (!Paths::IsValidFolderName(folder))
        return QStringLiteral("Cannot Enter This Character...");
    const QString made = CompanyFiles::CreateCompanyFolder(folder);
    if (!made.isEmpty())
        return made;
    try {
        Transaction tx(list, Transaction::Kind::Immediate);
        // Read before a hidden row goes: it may be the one that holds the password.
        const QString administrator = AdministratorPassword(list);
        if (replaceHidden)
            list.Execute(
                QStringLiteral(
                    "DELETE FROM tbl_CompanyMaster WHERE FolderName = ? AND FolderExists IS NOT 'YES'"),
                folder);
        // The columns not named take the new-company defaults of the table.
        list.Execute(
            QStringLiteral(
                "INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, CompanyType, "
                "ProfileType, PasswordRead, PasswordWrite, PasswordAdministrator, GSTDated, CSTDated, "
                "FolderExists) VALUES (?, ?, ?, ?, ?, '(NONE)', '', '', ?, ?, ?, 'YES')"),
            company.Name.trimmed(), folder, company.From, company.To,
            company.LotRegister ? Value(CompanyTypeLotRegister) : Value(), administrator, today, today);
        tx.Commit();
    } catch (const DbError& e) {
        // No row: no folder either.
        QDir(Paths::CompanyFolder(folder)).removeRecursively();
        return e.Message();
    }
    return {};
}

void Update(const Database& list, const QString& folder, const QString& name, const QDate& from,
    const QDate& to, bool lotRegister)
{
    Transaction tx(list, Transaction::Kind::Immediate);
    int changed = 0;
    if (lotRegister)
        changed = list.Execute(
            QStringLiteral(
                "UPDATE tbl_CompanyMaster SET CompanyName = ?, FromDate = ?, ToDate = ?, CompanyType = ?, "
                "ProfileType = '(NONE)' WHERE FolderName = ? AND FolderExists = 'YES'"),
            name.trimmed(), from, to, CompanyTypeLotRegister, folder.trimmed());
    else
        changed = list.Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET CompanyName = ?, FromDate = ?, ToDate = ?, "
                           "ProfileType = '(NONE)' WHERE FolderName = ? AND FolderExists = 'YES'"),
            name.trimmed(), from, to, folder.trimmed());
    // A company whose folder went missing meanwhile is not written.
    if (changed != 1)
        throw RecordChangedError();
    tx.Commit();
}

} // namespace CompanyList
