#include "db/CompanyListRows.h"

#include "db/CompanyIdentity.h"
#include "db/PresenceMarker.h"
#include "platform/DatabaseCopy.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "platform/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <sqlite3.h>

#include <cerrno>
#include <cmath>

#include <algorithm>

namespace {

bool CompanyFolderPresent(const QString& folder)
{
    // The folder name comes from the list; a name that could leave the program folder never counts.
    const QString path = Paths::CompanyFolder(folder);
    return Paths::IsValidFolderName(folder) && Paths::IsInside(Paths::ProgramFolder(), path)
        && QFileInfo::exists(path);
}

// Whether the run that claimed a hidden row of `folder` may still be at work: its work folder or
// the company's folder is there, unless its run has ended (or is this one, which runs one year
// end at a time). A run named in the older form on another machine is never judged ended.
bool ClaimMakerAtWork(const QString& maker, const QString& folder)
{
    if (!PresenceMarker::IsRunName(maker) || maker == PresenceMarker::OwnName()
        || PresenceMarker::LeftByEndedProgram(maker))
        return false;
    return QFileInfo::exists(
               QDir(Paths::ProgramFolder()).filePath(maker + u'.' + CompanyListRows::ClaimWorkKind))
        || CompanyListRows::FolderOnDisk(folder);
}

// The row a company folder keeps: its columns but the list's own marks.
bool KeptColumn(const QString& column)
{
    return column.compare(QStringLiteral("FolderExists"), Qt::CaseInsensitive) != 0
        && column.compare(QStringLiteral("MadeBy"), Qt::CaseInsensitive) != 0;
}

void WriteFolderRow(const QString& folder, const FieldValues& row)
{
    QJsonObject o;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (!KeptColumn(it.key()))
            continue;
        const Value& v = it.value();
        if (v.IsInt())
            o.insert(it.key(), qint64(v.ToInt()));
        else if (v.IsDouble())
            o.insert(it.key(), v.ToDouble());
        else if (v.IsText())
            o.insert(it.key(), v.ToText());
        else
            o.insert(it.key(), QJsonValue::Null);
    }
    // It holds the password hashes: readable by whom the company's database is.
    const QString why
        = ProtectedFiles::WriteWhole(CompanyListRows::FolderRowPath(folder), QJsonDocument(o).toJson()).Why();
    if (!why.isEmpty())
        Log::Write(QStringLiteral("The company row of %1 cannot be kept in its folder: %2").arg(folder, why));
}

std::optional<FieldValues> ReadFolderRow(const QString& folder)
{
    QFile f(CompanyListRows::FolderRowPath(folder));
    // A link in its place is never believed: it could hand this company another one's row.
    if (const ProtectedFiles::Result read = ProtectedFiles::OpenToRead(f); !read.Ok()) {
        if (read.Error == ELOOP)
            Log::Write(read.Why());
        return std::nullopt;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(f.read(1 << 20));
    if (!doc.isObject())
        return std::nullopt;
    FieldValues row;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue v = it.value();
        if (v.isString())
            row.insert(it.key(), v.toString());
        else if (v.isDouble())
            row.insert(it.key(),
                std::floor(v.toDouble()) == v.toDouble() ? Value(qint64(v.toDouble())) : Value(v.toDouble()));
        else
            row.insert(it.key(), Value());
    }
    return row;
}

// The first day of the financial year (from 1 April) that holds the day.
QDate YearHolding(const QDate& day)
{
    return QDate(day.month() >= 4 ? day.year() : day.year() - 1, 4, 1);
}

int CountCompanyRows(const Database& list, const QString& condition, const QString& folder)
{
    // The conditions are this file's own.
    return int(
        list.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster WHERE FolderName = ?") + condition,
                folder.trimmed())
            .ToInt());
}

// Inserts one row of the list: the columns named as the table names them.
void InsertListRow(const Database& list, const std::vector<std::pair<QString, Value>>& row)
{
    QStringList names, marks;
    for (const auto& cell : row) {
        // Column names come from the table itself.
        names << u'"' + cell.first + u'"';
        marks << QStringLiteral("?");
    }
    Statement insert = list.Prepare(QStringLiteral("INSERT INTO tbl_CompanyMaster (") + names.join(u',')
        + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
    for (size_t i = 0; i < row.size(); ++i)
        insert.Bind(int(i) + 1, row[i].second);
    insert.Exec();
}

// The company of the statement's row of the list.
CompanyListRows::Company CompanyOf(const Statement& st)
{
    CompanyListRows::Company c;
    for (int i = 0; i < st.ColumnCount(); ++i)
        c.Columns.insert(st.ColumnName(i), st.Column(i));
    c.Folder = st.GetText(QStringLiteral("FolderName")).trimmed();
    c.Name = st.GetText(QStringLiteral("CompanyName"));
    c.From = st.GetDate(QStringLiteral("FromDate"));
    c.To = st.GetDate(QStringLiteral("ToDate"));
    return c;
}

} // namespace

CompanyListRows::CompanyListRows(const Database& list)
    : list_(list)
{
}

const QStringList& CompanyListRows::SettingsColumns()
{
    static const QStringList columns { QStringLiteral("Add1"), QStringLiteral("Add2"), QStringLiteral("City"),
        QStringLiteral("Phone"), QStringLiteral("BusinessType"), QStringLiteral("Terms"),
        QStringLiteral("GSTNo"), QStringLiteral("GSTDated"), QStringLiteral("CSTNo"),
        QStringLiteral("CSTDated"), QStringLiteral("PANNo"), QStringLiteral("TDSNo"),
        QStringLiteral("PurQtyUnit"), QStringLiteral("PurRateUnit"), QStringLiteral("PurPiecesUnit"),
        QStringLiteral("SaleQtyUnit"), QStringLiteral("SaleRateUnit"), QStringLiteral("SalePiecesUnit"),
        QStringLiteral("RateFrom"), QStringLiteral("ItemWiseSaleDiscount"),
        QStringLiteral("SaleExcSTDisOnPer") };
    return columns;
}

QString CompanyListRows::LetterheadText(const QString& column, const QString& value)
{
    // The new-company defaults of the list's letterhead columns: each names its own line, and each
    // number nobody typed is "0".
    static const QHash<QString, QString> placeholders { { QStringLiteral("add1"), QStringLiteral("ADD1") },
        { QStringLiteral("add2"), QStringLiteral("ADD2") },
        { QStringLiteral("city"), QStringLiteral("CITY") },
        { QStringLiteral("businesstype"), QStringLiteral("BusinessType") },
        { QStringLiteral("terms"), QStringLiteral("Terms") }, { QStringLiteral("phone"), QStringLiteral("0") },
        { QStringLiteral("gstno"), QStringLiteral("0") }, { QStringLiteral("cstno"), QStringLiteral("0") },
        { QStringLiteral("panno"), QStringLiteral("0") }, { QStringLiteral("tdsno"), QStringLiteral("0") } };
    const auto it = placeholders.constFind(column.toLower());
    if (it != placeholders.constEnd() && value.trimmed().compare(*it, Qt::CaseInsensitive) == 0)
        return QString();
    return value;
}

bool CompanyListRows::FolderOnDisk(const QString& folder)
{
    const QStringList names = QDir(Paths::ProgramFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return std::any_of(names.begin(), names.end(),
        [&](const QString& f) { return f.compare(folder, Qt::CaseInsensitive) == 0; });
}

QDate CompanyListRows::NextYear(const QDate& date)
{
    // QDate::addYears already gives 28 February for 29 February.
    return date.addYears(1);
}

QString CompanyListRows::AdministratorPassword() const
{
    // Hash texts compared as written: a row that differs in any letter is another password's.
    return list_
        .Scalar(QStringLiteral(
            "SELECT CASE WHEN count(DISTINCT coalesce(PasswordAdministrator, '') COLLATE BINARY) = 1 THEN "
            "max(coalesce(PasswordAdministrator, '')) ELSE '' END FROM tbl_CompanyMaster"))
        .ToText();
}

std::vector<CompanyListRows::Company> CompanyListRows::Shown(const Filter& filter, Order order) const
{
    QString sql = QStringLiteral("SELECT * FROM tbl_CompanyMaster WHERE ") + ShownRows;
    std::vector<Value> values;
    if (filter.Folder) {
        sql += QStringLiteral(" AND FolderName = ?");
        values.emplace_back(filter.Folder->trimmed());
    }
    if (filter.ExceptFolder) {
        sql += QStringLiteral(" AND FolderName <> ?");
        values.emplace_back(filter.ExceptFolder->trimmed());
    }
    // The start dates compared as dates, whatever time part a row's date carries.
    if (filter.YearFrom) {
        sql += QStringLiteral(" AND date(FromDate) = date(?)");
        values.emplace_back(*filter.YearFrom);
    }
    if (filter.Name) {
        sql += QStringLiteral(" AND CompanyName = ?");
        values.emplace_back(*filter.Name);
    }
    switch (order) {
    case Order::Listing:
        sql += QStringLiteral(" ORDER BY FromDate DESC, CompanyName, FolderName");
        break;
    case Order::Folder:
        sql += QStringLiteral(" ORDER BY FolderName");
        break;
    case Order::Added:
        sql += QStringLiteral(" ORDER BY rowid");
        break;
    }
    Statement st = list_.Prepare(sql);
    for (size_t i = 0; i < values.size(); ++i)
        st.Bind(int(i) + 1, values[i]);
    std::vector<Company> rows;
    while (st.Step())
        rows.push_back(CompanyOf(st));
    return rows;
}

std::optional<CompanyListRows::Company> CompanyListRows::ShownCompany(const QString& folder) const
{
    std::vector<Company> rows = Shown({ .Folder = folder }, Order::Added);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

bool CompanyListRows::HasShownRow(const QString& folder) const
{
    return CountCompanyRows(list_, QStringLiteral(" AND FolderExists = 'YES'"), folder) > 0;
}

bool CompanyListRows::HasHiddenRow(const QString& folder) const
{
    return CountCompanyRows(list_, QStringLiteral(" AND FolderExists IS NOT 'YES'"), folder) > 0;
}

bool CompanyListRows::RowExists(const QString& folder) const
{
    return CountCompanyRows(list_, QString(), folder) > 0;
}

void CompanyListRows::MarkFolders() const
{
    std::vector<std::pair<QString, bool>> rows;
    {
        Statement st = list_.Query(QStringLiteral("SELECT FolderName FROM tbl_CompanyMaster"));
        while (st.Step()) {
            const QString folder = st.GetText(QStringLiteral("FolderName"));
            rows.emplace_back(folder, CompanyFolderPresent(folder));
        }
    }
    // A reader's window keeps the marks too. Rows of missing folders are kept (a share that is
    // offline for a moment must not lose its companies) and only hidden.
    UnguardedWrites marks(list_);
    Transaction tx(list_);
    int changed = 0;
    // A row shown is the company's: the claim of the year end that made it ends, so that the row
    // is never taken for one a killed run left.
    for (const auto& [folder, present] : rows)
        changed += list_.Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET FolderExists = ?1, MadeBy = CASE WHEN ?1 = 'YES' "
                           "THEN NULL ELSE MadeBy END WHERE FolderName = ?2 AND (FolderExists IS NOT ?1 OR "
                           "(?1 = 'YES' AND MadeBy IS NOT NULL))"),
            present ? "YES" : "NO", folder);
    tx.Commit();
    if (changed > 0)
        KeepCopies();
}

void CompanyListRows::AddCompany(const NewCompany& company, bool replaceHidden) const
{
    const QString folder = company.Folder.trimmed();
    Transaction tx(list_, Transaction::Kind::Immediate);
    // Read before a hidden row goes: it may be the one that holds the password.
    const QString administrator = AdministratorPassword();
    if (replaceHidden)
        list_.Execute(QStringLiteral(
                          "DELETE FROM tbl_CompanyMaster WHERE FolderName = ? AND FolderExists IS NOT 'YES'"),
            folder);
    // Said in words: the table's own refusal names the statement, not the company.
    if (RowExists(folder))
        throw DbError(0, FolderTaken);
    // The columns not named take the new-company defaults of the table.
    list_.Execute(
        QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FromDate, ToDate, "
                       "CompanyType, ProfileType, PasswordRead, PasswordWrite, PasswordAdministrator, "
                       "GSTDated, CSTDated, FolderExists) VALUES (?, ?, ?, ?, ?, '(NONE)', '', '', ?, "
                       "?, ?, 'YES')"),
        company.Name.trimmed(), folder, company.From, company.To,
        company.LotRegister ? Value(LotRegisterType) : Value(), administrator, company.Today, company.Today);
    tx.Commit();
    KeepCopies();
}

void CompanyListRows::UpdateCompany(
    const QString& folder, const QString& name, const QDate& from, const QDate& to, bool lotRegister) const
{
    Transaction tx(list_, Transaction::Kind::Immediate);
    int changed = 0;
    if (lotRegister)
        changed = list_.Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET CompanyName = ?, FromDate = ?, ToDate = ?, "
                           "CompanyType = ?, ProfileType = '(NONE)' WHERE FolderName = ? AND FolderExists = "
                           "'YES'"),
            name.trimmed(), from, to, LotRegisterType, folder.trimmed());
    else
        changed = list_.Execute(
            QStringLiteral("UPDATE tbl_CompanyMaster SET CompanyName = ?, FromDate = ?, ToDate = ?, "
                           "ProfileType = '(NONE)' WHERE FolderName = ? AND FolderExists = 'YES'"),
            name.trimmed(), from, to, folder.trimmed());
    // A company whose folder went missing meanwhile is not written.
    if (changed != 1)
        throw RecordChangedError();
    tx.Commit();
    KeepCopies();
}

void CompanyListRows::WriteSettings(const QString& folder, const Settings& settings) const
{
    QStringList sets;
    std::vector<Value> params;
    for (auto it = settings.Columns.begin(); it != settings.Columns.end(); ++it) {
        // A column name is written into the statement: only the settings' own.
        const auto known = std::find_if(SettingsColumns().begin(), SettingsColumns().end(),
            [&](const QString& c) { return c.compare(it.key(), Qt::CaseInsensitive) == 0; });
        if (known == SettingsColumns().end())
            throw DbError(0, QStringLiteral("%1 is not a setting of a company.").arg(it.key()));
        sets << u'"' + *known + QStringLiteral("\" = ?");
        params.push_back(it.value());
    }
    if (!settings.Columns.isEmpty())
        sets << QStringLiteral("ProfileType = '(NONE)'");
    if (settings.WriteHash) {
        sets << QStringLiteral("PasswordWrite = ?");
        params.push_back(*settings.WriteHash);
    }
    if (settings.ReadHash) {
        sets << QStringLiteral("PasswordRead = ?");
        params.push_back(*settings.ReadHash);
    }
    params.push_back(folder.trimmed());

    Transaction tx(list_, Transaction::Kind::Immediate);
    if (sets.isEmpty()) {
        if (!RowExists(folder))
            throw RecordChangedError();
    } else {
        Statement st = list_.Prepare(QStringLiteral("UPDATE tbl_CompanyMaster SET ") + sets.join(u',')
            + QStringLiteral(" WHERE FolderName = ?"));
        for (size_t i = 0; i < params.size(); ++i)
            st.Bind(int(i) + 1, params[i]);
        if (st.Exec() != 1)
            throw RecordChangedError();
    }
    // One administrator for the whole company list.
    if (settings.AdministratorHash && settings.AdministratorFolders) {
        for (const QString& f : *settings.AdministratorFolders)
            list_.Execute(
                QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ? WHERE FolderName = ?"),
                *settings.AdministratorHash, f.trimmed());
    } else if (settings.AdministratorHash) {
        list_.Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"),
            *settings.AdministratorHash);
    }
    tx.Commit();
    KeepCopies();
}

int CompanyListRows::LastBackupNo(const QString& folder) const
{
    return int(list_
                   .Scalar(QStringLiteral("SELECT BackupNo FROM tbl_CompanyMaster WHERE FolderName = ?"),
                       folder.trimmed())
                   .ToInt());
}

void CompanyListRows::KeepBackupNo(const QString& folder, int number) const
{
    list_.Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET BackupNo = ? WHERE FolderName = ?"), number,
        folder.trimmed());
    KeepCopies();
}

void CompanyListRows::CheckNameFree(const QString& newFolder) const
{
    const QString name = newFolder.trimmed();
    Statement row = list_.Query(QStringLiteral("SELECT FolderExists, coalesce(MadeBy, '') AS MadeBy FROM "
                                               "tbl_CompanyMaster WHERE FolderName = ?"),
        name);
    const bool found = row.Step();
    if (FolderOnDisk(name) || (found && row.GetText(QStringLiteral("FolderExists")) == QStringLiteral("YES")))
        throw DbError(0, FolderTaken);
    if (found && ClaimMakerAtWork(row.GetText(QStringLiteral("MadeBy")), name))
        throw DbError(0, LostRace);
}

void CompanyListRows::ClaimNextYearRow(const QString& openFolder, const QString& newFolder) const
{
    const QString name = newFolder.trimmed();
    Transaction tx(list_, Transaction::Kind::Immediate);
    CheckNameFree(name);
    Statement row = list_.Query(
        QStringLiteral("SELECT * FROM tbl_CompanyMaster WHERE FolderName = ? AND FolderExists = 'YES'"),
        openFolder);
    if (!row.Step())
        throw DbError(0, OpenCompanyMissing);
    std::vector<std::pair<QString, Value>> values;
    for (int i = 0; i < row.ColumnCount(); ++i) {
        const QString c = row.ColumnName(i);
        Value v = row.Column(i);
        if (c.compare(QStringLiteral("FolderName"), Qt::CaseInsensitive) == 0)
            v = Value(name);
        else if (c.compare(QStringLiteral("FromDate"), Qt::CaseInsensitive) == 0
            || c.compare(QStringLiteral("ToDate"), Qt::CaseInsensitive) == 0)
            v = v.IsNull() ? v : Value(NextYear(v.ToDate()));
        else if (c.compare(QStringLiteral("BackupNo"), Qt::CaseInsensitive) == 0)
            v = Value(int64_t(0));
        else if (c.compare(QStringLiteral("FolderExists"), Qt::CaseInsensitive) == 0)
            v = Value(QStringLiteral("NO"));
        else if (c.compare(QStringLiteral("MadeBy"), Qt::CaseInsensitive) == 0)
            v = Value(PresenceMarker::OwnName());
        values.emplace_back(c, v);
    }
    row = Statement();
    list_.Execute(
        QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = ? AND FolderExists IS NOT 'YES'"),
        name);
    InsertListRow(list_, values);
    tx.Commit();
    KeepCopies();
}

int CompanyListRows::ShowClaimedRow(const QString& newFolder) const
{
    const int shown = list_.Execute(
        QStringLiteral("UPDATE tbl_CompanyMaster SET FolderExists = 'YES', MadeBy = NULL WHERE "
                       "FolderName = ? AND (MadeBy = ? OR (MadeBy IS NULL AND FolderExists = 'YES'))"),
        newFolder.trimmed(), PresenceMarker::OwnName());
    KeepCopies();
    return shown;
}

void CompanyListRows::DropClaimedRow(const QString& newFolder) const
{
    list_.Execute(QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = ? AND MadeBy = ?"),
        newFolder.trimmed(), PresenceMarker::OwnName());
    KeepCopies();
}

int CompanyListRows::DropLeftClaims() const
{
    std::vector<std::pair<QString, QString>> left;
    {
        Statement st = list_.Query(QStringLiteral("SELECT FolderName, MadeBy FROM tbl_CompanyMaster WHERE "
                                                  "MadeBy IS NOT NULL AND FolderExists IS NOT 'YES'"));
        while (st.Step()) {
            const QString folder = st.GetText(QStringLiteral("FolderName"));
            const QString maker = st.GetText(QStringLiteral("MadeBy"));
            if (PresenceMarker::IsRunName(maker) && PresenceMarker::LeftByEndedProgram(maker)
                && !FolderOnDisk(folder))
                left.emplace_back(folder, maker);
        }
    }
    if (left.empty())
        return 0;
    UnguardedWrites upkeep(list_);
    Transaction tx(list_, Transaction::Kind::Immediate);
    int dropped = 0;
    for (const auto& [folder, maker] : left)
        dropped += list_.Execute(
            QStringLiteral("DELETE FROM tbl_CompanyMaster WHERE FolderName = ? AND MadeBy = ? AND "
                           "FolderExists IS NOT 'YES'"),
            folder, maker);
    tx.Commit();
    KeepCopies();
    return dropped;
}

CompanyIdentity CompanyListRows::IdentityOf(const Company& company)
{
    auto level
        = [&company](const char* column) { return company.Columns.value(QString::fromLatin1(column)); };
    return { company.Name, company.From, company.To,
        CompanyIdentity::Passwords {
            level("PasswordRead"), level("PasswordWrite"), level("PasswordAdministrator") } };
}

bool CompanyListRows::KeepInCompany(const QString& folder) const
{
    std::optional<Company> company;
    try {
        // Any row of the folder: one whose folder is back before the marks are refreshed too.
        Statement st = list_.Query(
            QStringLiteral("SELECT * FROM tbl_CompanyMaster WHERE FolderName = ?"), folder.trimmed());
        if (st.Step())
            company = CompanyOf(st);
    } catch (const DbError& e) {
        Log::Write(
            QStringLiteral("The company list cannot be read for %1: %2").arg(folder.trimmed(), e.Message()));
        return false;
    }
    // Opening a database that is not there would make an empty one.
    if (!company || !CompanyFolderPresent(company->Folder)
        || !QFileInfo::exists(Paths::CompanyDatabase(company->Folder)))
        return false;
    try {
        const Database db = Database::Open(Paths::CompanyDatabase(company->Folder));
        const bool kept = CompanyIdentity::Write(db, IdentityOf(*company));
        // A company still to be written since this version's first start leaves that list only
        // once the transaction that wrote it has committed: a start cut short, or a company in use
        // then, is taken up again by the next start. (One transaction over both files would leave,
        // killed between its commit and its end, a journal that a read-only opening cannot pass.)
        if (kept && list_.TableExists(QStringLiteral("tbl_CompaniesToKeep"))) {
            UnguardedWrites upkeep(list_);
            list_.Execute(
                QStringLiteral("DELETE FROM tbl_CompaniesToKeep WHERE FolderName = ?"), company->Folder);
        }
        if (kept)
            return true;
        Log::Write(
            QStringLiteral("The passwords of %1 are kept in its database once its structure is updated.")
                .arg(company->Folder));
    } catch (const DbError& e) {
        Log::Write(QStringLiteral("The name, year and passwords of %1 are not yet kept in its database: %2")
                       .arg(company->Folder, e.Message()));
    }
    return false;
}

void CompanyListRows::KeepInEveryCompany() const
{
    for (const Company& c : Shown({}, Order::Added))
        KeepInCompany(c.Folder);
}

QStringList CompanyListRows::CompaniesToKeep() const
{
    QStringList folders;
    if (!list_.TableExists(QStringLiteral("tbl_CompaniesToKeep")))
        return folders;
    Statement st = list_.Query(QStringLiteral("SELECT FolderName FROM tbl_CompaniesToKeep ORDER BY rowid"));
    while (st.Step())
        folders << st.GetText(QStringLiteral("FolderName")).trimmed();
    return folders;
}

QString CompanyListRows::LastGoodCopyPath()
{
    return Paths::CompanyListDatabase() + QStringLiteral(".lastgood");
}

QString CompanyListRows::FolderRowPath(const QString& folder)
{
    return Paths::CompanyFolder(folder.trimmed()) + QStringLiteral("/CompanyListRow.json");
}

void CompanyListRows::KeepCopies() const
{
    // A caller's transaction is not committed yet: its own end brings the next copy.
    if (!list_.IsOpen() || list_.InTransaction())
        return;
    try {
        const QString check = list_.Scalar(QStringLiteral("PRAGMA quick_check")).ToText();
        if (check == QStringLiteral("ok"))
            DatabaseCopy::Copy(list_, LastGoodCopyPath());
        else
            Log::Write(
                QStringLiteral("The company list is not sound (%1): its last good copy is kept as it was.")
                    .arg(check));
    } catch (const DbError& e) {
        Log::Write(
            QStringLiteral("The last good copy of the company list cannot be written: ") + e.Message());
    }
    try {
        std::vector<std::pair<QString, FieldValues>> rows;
        {
            Statement st
                = list_.Query(QStringLiteral("SELECT * FROM tbl_CompanyMaster WHERE FolderExists = 'YES'"));
            while (st.Step()) {
                FieldValues row;
                for (int i = 0; i < st.ColumnCount(); ++i)
                    row.insert(st.ColumnName(i), st.Column(i));
                rows.emplace_back(row.value(QStringLiteral("FolderName")).ToText(), row);
            }
        }
        for (const auto& [folder, row] : rows)
            if (CompanyFolderPresent(folder))
                WriteFolderRow(folder, row);
    } catch (const DbError& e) {
        Log::Write(QStringLiteral("The company rows cannot be kept in their folders: ") + e.Message());
    }
}

QStringList CompanyListRows::UnlistedFolders() const
{
    QStringList unlisted;
    const QStringList names
        = QDir(Paths::ProgramFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (name == name.trimmed() && CompanyFolderPresent(name)
            && QFileInfo::exists(Paths::CompanyDatabase(name)) && !RowExists(name))
            unlisted << name;
    return unlisted;
}

CompanyListRows::FolderCompany CompanyListRows::ReadFolder(
    const QString& folder, const QDate& from, const QDate& to)
{
    FolderCompany c;
    c.Folder = folder.trimmed();
    if (!CompanyFolderPresent(c.Folder) || !QFileInfo::exists(Paths::CompanyDatabase(c.Folder)))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("The folder %1 holds no company.").arg(c.Folder));
    // Read first: a folder whose database is no company's is never listed.
    const Database db = Database::Open(Paths::CompanyDatabase(c.Folder), Database::Mode::ReadOnly);
    const QDate firstDay
        = db.Scalar(QStringLiteral("SELECT min(Date) FROM tbl_TrnMan WHERE Date IS NOT NULL")).ToDate();
    const QString terms
        = db.Scalar(QStringLiteral("SELECT Terms FROM tbl_CompanyTerms ORDER BY rowid LIMIT 1")).ToText();
    const std::optional<CompanyIdentity> identity = CompanyIdentity::Read(db);
    const std::optional<FieldValues> kept = ReadFolderRow(c.Folder);
    auto keptText = [&kept](const char* column) { return kept->value(QString::fromLatin1(column)).ToText(); };
    auto keptDate = [&kept](const char* column) { return kept->value(QString::fromLatin1(column)).ToDate(); };
    // A row beside the database is believed only where the database bears it out, and then only
    // for its settings: a file made over by hand must never open a company.
    if (kept && identity
        && identity->Matches(keptText("CompanyName"), keptDate("FromDate"), keptDate("ToDate"))) {
        c.Row = *kept;
        c.KeptRow = true;
    } else {
        if (kept) {
            c.RowNotBelieved = true;
            c.RowName = keptText("CompanyName").trimmed();
            c.RowFrom = keptDate("FromDate");
            c.RowTo = keptDate("ToDate");
        }
        // Where the database does not say: the folder's name and the year of its ledger.
        QString listed = c.Folder;
        QDate start = firstDay.isValid() ? YearHolding(firstDay) : from;
        QDate end = firstDay.isValid() ? start.addYears(1).addDays(-1) : to;
        if (identity) {
            listed = identity->Name;
            start = identity->From;
            end = identity->To;
        }
        c.Row.insert(QStringLiteral("CompanyName"), listed);
        c.Row.insert(QStringLiteral("FromDate"), start);
        c.Row.insert(QStringLiteral("ToDate"), end);
        if (!terms.isEmpty())
            c.Row.insert(QStringLiteral("Terms"), terms);
    }
    if (identity)
        c.Hashes = identity->Hashes;
    // The folder names the company, whatever the row it kept says; its passwords are its
    // database's alone.
    for (auto it = c.Row.begin(); it != c.Row.end();) {
        const QString& key = it.key();
        const bool dropped = key.compare(QStringLiteral("FolderName"), Qt::CaseInsensitive) == 0
            || key.startsWith(QStringLiteral("Password"), Qt::CaseInsensitive);
        it = dropped ? c.Row.erase(it) : ++it;
    }
    c.Row.insert(QStringLiteral("FolderName"), c.Folder);
    return c;
}

QString CompanyListRows::AdministratorToList() const
{
    if (list_.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster")).ToInt() > 0)
        return AdministratorPassword();
    // An empty list: a list lost and begun again, whose last good copy still holds the password.
    const QString copy = LastGoodCopyPath();
    if (QFileInfo::exists(copy)) {
        try {
            const Database kept = Database::Open(copy, Database::Mode::ReadOnly);
            return CompanyListRows(kept).AdministratorPassword();
        } catch (const DbError& e) {
            Log::Write(
                QStringLiteral("The last good copy of the company list cannot be read: ") + e.Message());
        }
    }
    // Without either, no company's password is the list's: each keeps its own.
    return {};
}

CompanyIdentity::Passwords CompanyListRows::PasswordsToList(const FolderCompany& company) const
{
    return PasswordsToList(company, AdministratorToList());
}

CompanyIdentity::Passwords CompanyListRows::PasswordsToList(
    const FolderCompany& company, const QString& listAdministrator) const
{
    CompanyIdentity::Passwords listed;
    if (company.Hashes) {
        listed.Read = company.Hashes->Read;
        listed.Write = company.Hashes->Write;
        // Its own, whatever it is: another company's is never handed to it.
        listed.Administrator = company.Hashes->Administrator;
    }
    if (!listAdministrator.isEmpty())
        listed.Administrator = Value(listAdministrator);
    return listed;
}

void CompanyListRows::ListAgain(const FolderCompany& company) const
{
    ListAgain(company, AdministratorToList());
}

void CompanyListRows::ListAgain(const FolderCompany& company, const QString& listAdministrator) const
{
    const QString folder = company.Folder.trimmed();
    const QStringList columns = list_.TableColumns(QStringLiteral("tbl_CompanyMaster"));
    auto column = [&columns](const QString& key) -> QString {
        for (const QString& c : columns)
            if (c.compare(key, Qt::CaseInsensitive) == 0)
                return c;
        return {};
    };
    FieldValues row;
    for (auto it = company.Row.begin(); it != company.Row.end(); ++it)
        if (const QString c = column(it.key()); !c.isEmpty() && KeptColumn(c))
            row.insert(c, it.value());
    row.insert(QStringLiteral("FolderName"), folder);
    row.insert(QStringLiteral("FolderExists"), QStringLiteral("YES"));

    Transaction tx(list_, Transaction::Kind::Immediate);
    if (RowExists(folder))
        throw DbError(0, FolderTaken);
    const CompanyIdentity::Passwords passwords = PasswordsToList(company, listAdministrator);
    row.insert(QStringLiteral("PasswordRead"), passwords.Read);
    row.insert(QStringLiteral("PasswordWrite"), passwords.Write);
    row.insert(QStringLiteral("PasswordAdministrator"), passwords.Administrator);
    std::vector<std::pair<QString, Value>> values;
    for (auto it = row.begin(); it != row.end(); ++it)
        values.emplace_back(it.key(), it.value());
    InsertListRow(list_, values);
    tx.Commit();
    KeepCopies();
    // Listing reads what the company holds and writes nothing into it that it did not have: only
    // a database that kept no passwords is given those it is listed with.
    if (!company.Hashes)
        KeepInCompany(folder);
}
