#pragma once

#include "db/MasterTable.h"

#include <optional>

// The settings of a company of the list: letterhead, terms, tax numbers, bill captions, rate
// source, sale-bill switches and the three passwords (kept as hashes).
namespace CompanySettings {

enum class Level { Read, Write, Administrator };

// The six bill captions that must not be blank, with their messages, in order.
QStringList CheckUnits(const QString& purQty, const QString& purRate, const QString& purPieces,
    const QString& saleQty, const QString& saleRate, const QString& salePieces);

// A level's password may be changed by typing its present password or the administrator
// password; the administrator password only by the administrator password. That is the
// list's one administrator password (CompanyList::AdministratorPassword), never the edited
// row's: a company made a moment ago must not let its maker set the password of every company.
bool MayChangePassword(
    Level level, const QString& typed, const FieldValues& row, const QString& listAdministrator);

// The mismatch message of a level's retype ("Password (Read Only) Mismatched..." and so on).
QString MismatchMessage(Level level);

struct Changes {
    FieldValues Columns; // Add1, City, ..., RateFrom: the columns of the settings
    std::optional<QString> NewRead;
    std::optional<QString> NewWrite;
    std::optional<QString> NewAdministrator;
};
// Writes the settings of one company and the passwords changed, in one transaction: the read
// and write passwords of that company, the administrator password of every company of the list.
// The passwords are hashed before the list is locked (hashing is slow by design). A company
// that is no longer in the list writes nothing: RecordChangedError.
void Apply(const Database& list, const QString& folder, const Changes& changes);

} // namespace CompanySettings
