/*
 * Decides who may change a company's passwords in the company list, words the refusals, and writes
 * the new settings. The rules work on hashes read from list rows, and the typed text is verified
 * against them, so a decision holds only for the rows it was made on. The writing step therefore
 * judges clearings again and compares the passwords seen earlier with the current ones, inside one
 * transaction, before anything is written. In the set of changes, an unset password means "leave
 * as it is", while an empty one means "clear it". Folder names are what identify a company,
 * compared without regard to case.
 */
#include "app/CompanySettings.h"

#include "db/CompanyListRows.h"
#include "db/ProgramState.h"
#include "platform/PasswordHash.h"
#include "platform/Recordset.h"

#include <algorithm>

namespace CompanySettings {

// Each failure carries the position of its unit in the parameter order, 0 for the purchase
// quantity to 5 for the sales pieces. A unit of spaces counts as blank. With only purRate and
// salePieces blank the result holds 1 and 5, in that order; an empty result means all six are
// filled.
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

// Whether the typed text holds a company as high as its own passwords reach: it opens the company
// at the highest level that keeps a password, or the company keeps none.
bool HoldsHighest(const QString& typed, const FieldValues& row)
{
    // Example: a company keeps Read and Write passwords but no Administrator one, so its highest
    // is Write. The Read password opens it at Read, which is below Write, and the answer is false;
    // a text that opens nothing gives no level and is false too. The comparison relies on the
    // levels being ordered from Read up to Administrator.
    const std::optional<Level> highest = CompanyRights::HighestOwnPassword(row);
    if (!highest)
        return true;
    const std::optional<Level> opens = CompanyRights::AccessRightFor(typed, row);
    return opens && *opens >= *highest;
}

bool SameCompany(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The three hashes that must be unchanged in a row, between the moment it was seen and the write,
// for a new Administrator password to go into it.
const QString PasswordColumns[] = { QStringLiteral("PasswordRead"), QStringLiteral("PasswordWrite"),
    QStringLiteral("PasswordAdministrator") };

} // namespace

bool IsOpenCompany(const QString& folder)
{
    // With no company open the stored folder is empty. Without the test for that, a blank folder
    // argument would match it and count as the open company.
    const QString open = State().Company.CompanyFolderName.trimmed();
    return !open.isEmpty() && open.compare(folder.trimmed(), Qt::CaseInsensitive) == 0;
}

bool MayChangePassword(Level level, const QString& typed, const FieldValues& row, const ListPasswords& list)
{
    // Below Administrator the level needed depends on which passwords the row already keeps, and
    // may be higher than the one being changed.
    if (level != Level::Administrator)
        return CompanyRights::HoldsLevel(CompanyRights::RightsToChange(level, row), typed, row, list);
    // Once the list has an Administrator password it alone decides; the company's own passwords
    // are asked only while the list has none.
    if (!list.Administrator.isEmpty())
        return PasswordHash::Verify(typed, list.Administrator);
    // A company that keeps no password is held by nothing typed, never by a text it does not know.
    if (!CompanyRights::HighestOwnPassword(row))
        return typed.trimmed().isEmpty();
    return HoldsHighest(typed, row);
}

// The companies a new Administrator password may be written to while the list has none. A company
// without any password is included whatever was typed, since there is nothing to hold it by; one
// with passwords is included only when the typed text opens it at its highest.
std::vector<CompanyListRows::Company> AdministratorTargets(const QString& typed, const ListPasswords& list)
{
    std::vector<CompanyListRows::Company> targets;
    for (const CompanyListRows::Company& c : list.Companies)
        if (HoldsHighest(typed, c.Columns))
            targets.push_back(c);
    return targets;
}

// Only words the refusal and checks nothing itself. Its branches follow the cases of
// MayChangePassword, so a change to the rules there needs the matching change here.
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
    const QString name = row.value(QStringLiteral("CompanyName")).ToText().trimmed();
    const std::optional<Level> highest = CompanyRights::HighestOwnPassword(row);
    if (!highest)
        return refusal
            + QStringLiteral("\nThe company list has no Administrator password yet, and %1 keeps no "
                             "password: leave Password empty to set its Administrator password.")
                  .arg(name);
    return refusal
        + QStringLiteral("\nThe company list has no Administrator password yet: type the %1 password of %2, "
                         "the highest it keeps, to set its Administrator password.")
              .arg(CompanyRights::Caption(*highest), name);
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
    // The Administrator password is not judged here, so a change of that one alone gives no
    // refusals.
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
        // The level needed for this particular new text is set against the level needed for a
        // change in general. They differ only where the text itself, such as an empty one, raises
        // or alters the demand.
        const Level needed = CompanyRights::RightsToWrite(level, **typed, company->Columns);
        // Held is indexed by the numeric value of the level, so renumbering the levels would read
        // the wrong entry.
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
        // The star stands in for a hash that is not computed yet. The row built with it is only
        // tested for which levels can be opened, and is never saved.
        return Value(typed.trimmed().isEmpty() ? QString() : QStringLiteral("*"));
    };
    QStringList own, others;
    for (const CompanyListRows::Company& c : CompanyListRows(list).Shown()) {
        const bool edited = c.Folder.compare(folder.trimmed(), Qt::CaseInsensitive) == 0;
        // Read and Write changes touch the edited company alone; a new Administrator password can
        // affect other rows, so then the whole shown list is gone through.
        if (!edited && !changes.NewAdministrator)
            continue;
        FieldValues row = c.Columns;
        if (edited && changes.NewRead)
            row.insert(CompanyRights::Column(Level::Read), keeps(*changes.NewRead));
        if (edited && changes.NewWrite)
            row.insert(CompanyRights::Column(Level::Write), keeps(*changes.NewWrite));
        // No AdministratorFor means the password goes to every company; otherwise only to the
        // companies it names.
        const bool administrator = changes.NewAdministrator
            && (!changes.AdministratorFor
                || std::any_of(changes.AdministratorFor->begin(), changes.AdministratorFor->end(),
                    [&](const CompanyListRows::Company& t) { return SameCompany(t.Folder, c.Folder); }));
        if (administrator)
            row.insert(CompanyRights::Column(Level::Administrator), keeps(*changes.NewAdministrator));
        const QStringList shut = CompanyRights::UnopenedLevels(row);
        if (!shut.isEmpty())
            (edited ? own : others) << QStringLiteral(
                "Password (Administrator) Needed: No Password Would Open %1 Of %2...")
                                           .arg(shut.join(QStringLiteral(" And ")), c.Name);
    }
    // Messages about the edited company come before those about the others.
    return own + others;
}

QStringList Apply(const Database& list, const QString& folder, const Changes& changes)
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
    // While the list has none: the companies it was allowed for, and those whose own administrator
    // password is the one typed (the same password under another salt), compared by the password
    // they verify. Verified before the list is locked; each is held to its hashes as seen.
    std::vector<CompanyListRows::Company> administratorFor;
    // Without AdministratorFor no company has to be picked out, and this verifying is skipped.
    if (changes.NewAdministrator && changes.AdministratorFor) {
        administratorFor = *changes.AdministratorFor;
        for (const CompanyListRows::Company& c : rows.Shown({}, CompanyListRows::Order::Added)) {
            const bool allowed = std::any_of(administratorFor.begin(), administratorFor.end(),
                [&](const CompanyListRows::Company& t) { return SameCompany(t.Folder, c.Folder); });
            const Value own = c.Columns.value(CompanyRights::Column(Level::Administrator));
            if (!allowed && !own.IsNull() && !own.ToText().isEmpty() && !changes.NewAdministrator->isEmpty()
                && PasswordHash::Verify(*changes.NewAdministrator, own.ToText()))
                administratorFor.push_back(c);
        }
    }
    QStringList keptTheirOwn;
    // The write lock is taken at the start, so what is read below cannot change before the commit.
    // All checks stand before WriteSettings, so one that throws has written nothing.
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
            // The Administrator entry is compared with the list's password, the others with the
            // company's own row.
            const bool administrator = it.key() == CompanyRights::Column(Level::Administrator);
            const Value now
                = administrator ? Value(rows.AdministratorPassword()) : company->Columns.value(it.key());
            if (!(now == it.value()))
                throw RecordChangedError();
        }
    }
    if (changes.NewAdministrator && changes.AdministratorFor) {
        QStringList folders;
        // Example: A was allowed, B already keeps the typed password as its own, C has a different
        // one. The folders become A and B, C is reported as keeping its own, and the write is
        // limited to A and B.
        for (const CompanyListRows::Company& c : administratorFor) {
            const auto now = rows.ShownCompany(c.Folder);
            if (!now)
                continue; // gone from the list meanwhile: nothing of it to write
            for (const QString& column : PasswordColumns)
                if (!(now->Columns.value(column) == c.Columns.value(column)))
                    throw RecordChangedError();
            folders << now->Folder;
        }
        // Read again under the lock, so a company added since the hashes were verified is also
        // named as keeping its own.
        for (const CompanyListRows::Company& c : rows.Shown({}, CompanyListRows::Order::Added))
            if (!folders.contains(c.Folder, Qt::CaseInsensitive))
                keptTheirOwn << c.Name.trimmed();
        // Every company written: the list has its one administrator password again, in every row.
        if (!keptTheirOwn.isEmpty())
            settings.AdministratorFolders = folders;
    }
    rows.WriteSettings(folder, settings);
    tx.Commit();
    // Copies are made after the commit, so they are taken from settings that were really saved.
    rows.KeepCopies();
    // Each company's database keeps its passwords too: a lost list is rebuilt from them.
    if (changes.NewAdministrator)
        rows.KeepInEveryCompany();
    else if (changes.NewRead || changes.NewWrite)
        rows.KeepInCompany(folder);
    return keptTheirOwn;
}

// Reads the same companies afresh, in the same order, leaving out those gone from the list, so the
// result can be shorter. Apply throws when the password columns of an AdministratorFor row differ
// from the list's, so rows seen before a password write have to be renewed to pass.
std::vector<CompanyListRows::Company> AsTheyStand(
    const Database& list, const std::vector<CompanyListRows::Company>& companies)
{
    const CompanyListRows rows(list);
    std::vector<CompanyListRows::Company> now;
    for (const CompanyListRows::Company& c : companies)
        if (auto row = rows.ShownCompany(c.Folder))
            now.push_back(std::move(*row));
    return now;
}

QString KeptTheirOwnText(const QStringList& names)
{
    if (names.isEmpty())
        return {};
    return QStringLiteral("These companies keep their own Administrator password, which the one typed does "
                          "not open: %1. Each is set in its own Company Setting.")
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace CompanySettings
