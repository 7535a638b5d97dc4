#include "app/CompanySettings.h"

#include "db/CompanyListRows.h"
#include "db/ProgramState.h"
#include "platform/PasswordHash.h"
#include "platform/Recordset.h"

namespace CompanySettings {

std::vector<std::pair<int, QString>> CheckUnits(const QString& purQty, const QString& purRate,
    const QString& purPieces, const QString& saleQty, const QString& saleRate, const QString& salePieces)
{
    std::vector<std::pair<int, QString>> failed;
    const std::pair<const QString*, const char*> units[] = {
        { &purQty, "Purchase Quantity Unit (Default Settings) cannot be Blank..." },
        { &purRate, "Purchase Rate Unit (Default Settings) cannot be Blank..." },
        { &purPieces, "Purchase Pieces Unit (Default Settings) cannot be Blank..." },
        { &saleQty, "Sales Quantity Unit (Default Settings) cannot be Blank..." },
        { &saleRate, "Sales Rate Unit (Default Settings) cannot be Blank..." },
        { &salePieces, "Sales Pieces Unit (Default Settings) cannot be Blank..." },
    };
    for (int i = 0; i < 6; ++i)
        if (units[i].first->trimmed().isEmpty())
            failed.emplace_back(i, QString::fromLatin1(units[i].second));
    return failed;
}

using CompanyRights::Level;
using CompanyRights::ListPasswords;

namespace {

constexpr Level Levels[] = { Level::Read, Level::Write, Level::Administrator };

// Companies whose passwords an empty entry does not pass as administrator: while the list has no
// administrator password, only their own passwords may change them. A level closed (NULL) keeps
// none of its own: a company listed again closed waits for the list's administrator password.
QStringList KeepingTheirOwn(const ListPasswords& list)
{
    QStringList names;
    for (const CompanyListRows::Company& c : list.Companies) {
        FieldValues own = c.Columns;
        for (const Level level : Levels)
            if (own.value(CompanyRights::Column(level)).IsNull())
                own.insert(CompanyRights::Column(level), QString());
        if (CompanyRights::AccessRightFor(QString(), own) != Level::Administrator)
            names << c.Name;
    }
    return names;
}

} // namespace

bool IsOpenCompany(const QString& folder)
{
    const QString open = State().Company.CompanyFolderName.trimmed();
    return !open.isEmpty() && open.compare(folder.trimmed(), Qt::CaseInsensitive) == 0;
}

bool MayChangePassword(Level level, const QString& typed, const FieldValues& row, const ListPasswords& list)
{
    if (level != Level::Administrator)
        return CompanyRights::HoldsLevel(CompanyRights::RightsToChange(level, row), typed, row, list);
    if (!list.Administrator.isEmpty())
        return PasswordHash::Verify(typed, list.Administrator);
    return typed.trimmed().isEmpty() && KeepingTheirOwn(list).isEmpty();
}

QString ChangeRefusal(Level level, const FieldValues& row, const ListPasswords& list)
{
    const QString refusal = QStringLiteral("Password Does Not Tally...");
    if (level != Level::Administrator) {
        const Level needed = CompanyRights::RightsToChange(level, row);
        if (needed == level)
            return refusal;
        return refusal
            + QStringLiteral(
                "\n%1 of %2 has no password: setting one changes who may open the company, so it "
                "needs the %3 password (or the company list's Administrator password).")
                  .arg(CompanyRights::Caption(level),
                      row.value(QStringLiteral("CompanyName")).ToText().trimmed(),
                      CompanyRights::Caption(needed));
    }
    if (!list.Administrator.isEmpty())
        return refusal;
    const QStringList keeping = KeepingTheirOwn(list);
    if (keeping.isEmpty())
        return refusal;
    return refusal
        + QStringLiteral("\nThe company list has no Administrator password yet, and these companies keep "
                         "passwords that only their own passwords may change: %1.\nClear their passwords "
                         "in their settings first, set the Administrator password, then set theirs again.")
              .arg(keeping.join(QStringLiteral(", ")));
}

QString SettingsRefusal(const QString& companyName)
{
    return QStringLiteral("Password Does Not Tally...\nThe settings of %1 change with its Read/Write or "
                          "Administrator password, typed in Enter Password.")
        .arg(companyName);
}

QString MismatchMessage(Level level)
{
    return QStringLiteral("Password (%1) Mismatched...").arg(CompanyRights::Caption(level));
}

std::vector<std::pair<Level, QString>> ClearRefusals(
    const Database& list, const QString& folder, const Changes& changes)
{
    std::vector<std::pair<Level, QString>> refused;
    if (!changes.NewRead && !changes.NewWrite)
        return refused;
    const auto company = CompanyListRows(list).ShownCompany(folder);
    if (!company)
        return refused;
    const std::pair<Level, const std::optional<QString>*> levels[]
        = { { Level::Read, &changes.NewRead }, { Level::Write, &changes.NewWrite } };
    for (const auto& [level, typed] : levels) {
        if (!*typed)
            continue;
        const Level needed = CompanyRights::RightsToWrite(level, **typed, company->Columns);
        const std::optional<Level>& held = changes.Held[size_t(level)];
        // Only a clearing is judged here: a setting or a replacing was judged at its Change.
        if (needed == CompanyRights::RightsToChange(level, company->Columns) || (held && *held >= needed))
            continue;
        const QString by = needed == Level::Administrator
            ? QStringLiteral("The Administrator Password")
            : QStringLiteral("The %1 Password Or The Company List's Administrator Password")
                  .arg(CompanyRights::Caption(needed));
        refused.emplace_back(level,
            QStringLiteral("Password (%1) Needed: Only %2 Clears The %3 Password Of %4. Type It And Change "
                           "Password Again...")
                .arg(CompanyRights::Caption(needed), by, CompanyRights::Caption(level), company->Name));
    }
    return refused;
}

QStringList CheckOpenLevels(const Database& list, const QString& folder, const Changes& changes)
{
    if (!changes.NewRead && !changes.NewWrite && !changes.NewAdministrator)
        return {};
    // Only whether a level keeps a password counts, not which one.
    auto keeps = [](const QString& typed) {
        return Value(typed.trimmed().isEmpty() ? QString() : QStringLiteral("*"));
    };
    QStringList own, others;
    for (const CompanyListRows::Company& c : CompanyListRows(list).Shown()) {
        const bool edited = c.Folder.compare(folder.trimmed(), Qt::CaseInsensitive) == 0;
        if (!edited && !changes.NewAdministrator)
            continue;
        FieldValues row = c.Columns;
        if (edited && changes.NewRead)
            row.insert(CompanyRights::Column(Level::Read), keeps(*changes.NewRead));
        if (edited && changes.NewWrite)
            row.insert(CompanyRights::Column(Level::Write), keeps(*changes.NewWrite));
        if (changes.NewAdministrator)
            row.insert(CompanyRights::Column(Level::Administrator), keeps(*changes.NewAdministrator));
        const QStringList shut = CompanyRights::UnopenedLevels(row);
        if (!shut.isEmpty())
            (edited ? own : others) << QStringLiteral(
                "Password (Administrator) Needed: No Password Would Open %1 Of %2...")
                                           .arg(shut.join(QStringLiteral(" And ")), c.Name);
    }
    return own + others;
}

void Apply(const Database& list, const QString& folder, const Changes& changes)
{
    CompanyListRows::Settings settings;
    settings.Columns = changes.Columns;
    // Hashed before the list is locked: other workstations wait for the writes, not for the hashing.
    if (changes.NewWrite)
        settings.WriteHash = PasswordHash::Hash(*changes.NewWrite);
    if (changes.NewRead)
        settings.ReadHash = PasswordHash::Hash(*changes.NewRead);
    if (changes.NewAdministrator)
        settings.AdministratorHash = PasswordHash::Hash(*changes.NewAdministrator);
    const CompanyListRows rows(list);
    Transaction tx(list, Transaction::Kind::Immediate);
    // Judged on the passwords as they stand now, inside the write.
    if (const auto refused = ClearRefusals(list, folder, changes); !refused.empty())
        throw DbError(0, refused.front().second);
    // A password changed at another workstation since its change was allowed here is not written
    // over by one who was never asked for it.
    if (!changes.Allowed.isEmpty()) {
        const auto company = rows.ShownCompany(folder);
        if (!company)
            throw RecordChangedError();
        for (auto it = changes.Allowed.begin(); it != changes.Allowed.end(); ++it) {
            const bool administrator = it.key() == CompanyRights::Column(Level::Administrator);
            const Value now
                = administrator ? Value(rows.AdministratorPassword()) : company->Columns.value(it.key());
            if (!(now == it.value()))
                throw RecordChangedError();
        }
    }
    rows.WriteSettings(folder, settings);
    tx.Commit();
    rows.KeepCopies();
    // Each company's database keeps its passwords too: a lost list is rebuilt from them.
    if (changes.NewAdministrator)
        rows.KeepInEveryCompany();
    else if (changes.NewRead || changes.NewWrite)
        rows.KeepInCompany(folder);
}

} // namespace CompanySettings
