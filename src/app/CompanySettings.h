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
// kept one cleared needs the rights of the level above it then (ClearRefusals). The administrator password,
// one for the whole list, only by one who types it; while the list has none, the first is set only by one
// whom every company opens as administrator: it would open every level of every company.
bool MayChangePassword(CompanyRights::Level level, const QString& typed, const FieldValues& row,
    const CompanyRights::ListPasswords& list);
// What a refused change is told: "Password Does Not Tally...", with the level whose password a
// level without one needs, or, for a first administrator password, which companies keep passwords
// that only their own passwords may change.
QString ChangeRefusal(
    CompanyRights::Level level, const FieldValues& row, const CompanyRights::ListPasswords& list);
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
// and write passwords of that company, the administrator password of every company of the list.
// The passwords are hashed before the list is locked (hashing is slow by design). A company
// that is no longer in the list, or a level changed elsewhere since its change was allowed, writes
// nothing: RecordChangedError; a password cleared without the rights to it, nothing either: DbError
// with its refusal.
void Apply(const Database& list, const QString& folder, const Changes& changes);

} // namespace CompanySettings
