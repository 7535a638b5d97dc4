#include "app/CompanyList.h"

#include "db/CompanyFiles.h"
#include "db/CompanyIdentity.h"
#include "db/CompanyListRows.h"
#include "db/DatabaseFaults.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QDir>
#include <QFileInfo>

namespace CompanyList {
void RefreshCompanyFolders(const Database& list)
{
    CompanyListRows(list).MarkFolders();
}

std::vector<Value> Folders(const Database& list)
{
    std::vector<Value> folders;
    for (const CompanyListRows::Company& c : CompanyListRows(list).Shown())
        folders.push_back(c.Columns.value(QStringLiteral("FolderName")));
    return folders;
}

std::optional<FieldValues> Read(const Database& list, const QString& folder)
{
    auto row = CompanyListRows(list).ShownCompany(folder);
    if (!row)
        return std::nullopt;
    return std::move(row->Columns);
}

QString FirstCompanyType(const Database& list)
{
    return list.Scalar(QStringLiteral("SELECT CompanyType FROM tbl_CompanyMaster ORDER BY rowid LIMIT 1"))
        .ToText();
}

QString AdministratorPassword(const Database& list)
{
    return CompanyListRows(list).AdministratorPassword();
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
    if (!f.isEmpty() && QFileInfo::exists(Paths::CompanyFolder(f)))
        failed << CompanyListRows::FolderTaken;
    Q_UNUSED(list);
    return failed;
}

bool HasHiddenRow(const Database& list, const QString& folder)
{
    return CompanyListRows(list).HasHiddenRow(folder);
}

bool RowExists(const Database& list, const QString& folder)
{
    return CompanyListRows(list).RowExists(folder);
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
        // The database knows its company before the list does: a folder listed again is named and
        // protected by it. A new company has no passwords of its own, and the list's administrator's.
        const CompanyListRows rows(list);
        CompanyIdentity::Write(Database::Open(Paths::CompanyDatabase(folder)),
            { company.Name, company.From, company.To,
                CompanyIdentity::Passwords { QString(), QString(), rows.AdministratorPassword() } });
        rows.AddCompany(
            { company.Name, folder, company.From, company.To, company.LotRegister, today }, replaceHidden);
    } catch (const DbError& e) {
        // No row: no folder either.
        ProtectedFiles::RemoveFolder(Paths::CompanyFolder(folder));
        return DatabaseFaults::Told(e, QStringLiteral("The Company Was Not Made"), company.Name);
    }
    return {};
}

void Update(const Database& list, const QString& folder, const QString& name, const QDate& from,
    const QDate& to, bool lotRegister)
{
    const CompanyListRows rows(list);
    rows.UpdateCompany(folder, name, from, to, lotRegister);
    // And the company's own database: a database that cannot be written now (busy, damaged, of an
    // older structure) is brought up to date by its next opening.
    rows.KeepInCompany(folder);
}

} // namespace CompanyList
