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

// A level's password may be changed by typing its present password or the company's
// administrator password; the administrator password only by the administrator password of the
// company being edited.
bool MayChangePassword(Level level, const QString& typed, const FieldValues& row);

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
void Apply(const Database& list, const QString& folder, const Changes& changes);

} // namespace CompanySettings
