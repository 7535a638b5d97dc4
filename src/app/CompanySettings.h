#pragma once

#include "db/CompanyListRows.h"
#include "db/CompanyRights.h"
#include "db/MasterTable.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The settings of a company of the list: letterhead, terms, tax numbers, bill captions, rate
// source, sale-bill switches and the three passwords (kept as hashes).
namespace CompanySettings {

// The six bill captions that must not be blank: for each blank one, in order, its place among
// the six (purchase quantity, rate, pieces, sales quantity, rate, pieces) and its message.
std::vector<std::pair<int, QString>> CheckUnits(const QString& purQty, const QString& purRate,
    const QString& purPieces, const QString& saleQty, const QString& saleRate, const QString& salePieces);

// Whether the company shown is the one open: its settings go by the access it was opened with;
// another company's by the rights typed for it.
bool IsOpenCompany(const QString& folder);

// A read or read/write password is changed by one who holds that level or a higher one of that
// company (HoldsLevel), and set on a level that has none by one who holds the next level up that
// keeps a password (RightsToChange): the same for the open company and any other, and an empty
// entry never stands for a kept password. Whether the new one is empty is known only at Apply: a
// kept one cleared needs the rights of the level above it then (ClearRefusals). The administrator
// password, one for the whole list, only by one who types it. While the list has none (a new
// list, or companies listed again that each kept their own), it is set by one who types the
// highest password the company shown keeps (nothing where it keeps none): for that company and
// every other that password opens at its highest level (AdministratorTargets).
bool MayChangePassword(CompanyRights::Level level, const QString& typed, const FieldValues& row,
    const CompanyRights::ListPasswords& list);
// What a refused change is told: "Password Does Not Tally...", with the level whose password a
// level without one needs, or, while the list has no administrator password, which password of
// the company shown sets it.
QString ChangeRefusal(
    CompanyRights::Level level, const FieldValues& row, const CompanyRights::ListPasswords& list);
// While the list has no administrator password: the companies whose administrator password the
// typed text sets, each as it stands now. Those it opens at the highest level they keep a password
// for, and those that keep none (open to anyone, or closed until an administrator password opens
// them); never one whose own password it does not hold.
std::vector<CompanyListRows::Company> AdministratorTargets(
    const QString& typed, const CompanyRights::ListPasswords& list);
// What one is told who changes another company's settings without its rights.
QString SettingsRefusal(const QString& companyName);

// The mismatch message of a level's retype ("Password (Read Only) Mismatched..." and so on).
QString MismatchMessage(CompanyRights::Level level);

struct Changes {
    // Add1, City, ..., RateFrom: the columns of the settings; none when they are not written (the
    // profile type stays as it is then).
    FieldValues Columns;
    std::optional<QString> NewRead;
    std::optional<QString> NewWrite;
    std::optional<QString> NewAdministrator;
    // Each level being changed, as it stood when its change was allowed ("PasswordRead" and so on;
    // the list's administrator password for "PasswordAdministrator").
    FieldValues Allowed;
    // The rights (RightsHeld) of what was typed to allow each level's change, by level: a kept read
    // or write password is cleared only with the rights of a level above it.
    std::array<std::optional<CompanyRights::Level>, 3> Held;
    // The administrator password changed while the list had none: the companies it was allowed for
    // (AdministratorTargets), as they stood then. None: the list's own, written into every row.
    std::optional<std::vector<CompanyListRows::Company>> AdministratorFor;
};
// The refusals of a read or write password cleared without the rights that clearing it needs
// (RightsToClear), each with its level: the same as setting one on a level that has none.
std::vector<std::pair<CompanyRights::Level, QString>> ClearRefusals(
    const Database& list, const QString& folder, const Changes& changes);
// The refusals of a set of passwords that would leave a level that no password opens: the edited
// company's first, then, when the administrator password changes, every other company's. Each
// names the company and the levels, and asks for the administrator password, which opens them.
QStringList CheckOpenLevels(const Database& list, const QString& folder, const Changes& changes);

// Writes the settings of one company and the passwords changed, in one transaction: the read
// and write passwords of that company, the administrator password of every company of the list
// (or, while it has none, of the companies it was allowed for, and of every other whose own
// administrator password is the one typed: when that is every company, it is the list's again).
// The passwords are hashed before the list is locked (hashing is slow by design). A company
// that is no longer in the list, or a level changed elsewhere since its change was allowed, writes
// nothing: RecordChangedError; a password cleared without the rights to it, nothing either: DbError
// with its refusal. Answers the names of the companies that keep another administrator password.
QStringList Apply(const Database& list, const QString& folder, const Changes& changes);
// The companies' rows as they stand now, for a second change of the password just written: those
// no longer in the list are left out.
std::vector<CompanyListRows::Company> AsTheyStand(
    const Database& list, const std::vector<CompanyListRows::Company>& companies);
// The line that names the companies an administrator password was not set for.
QString KeptTheirOwnText(const QStringList& names);

} // namespace CompanySettings
