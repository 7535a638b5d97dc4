#include "app/CompanySettings.h"

#include "db/CompanyListRows.h"
#include "platform/PasswordHash.h"

namespace CompanySettings {

QStringList CheckUnits(const QString& purQty, const QString& purRate, const QString& purPieces,
    const QString& saleQty, const QString& saleRate, const QString& salePieces)
{
    QStringList failed;
    const std::pair<const QString*, const char*> units[] = {
        { &purQty, "Purchase Quantity Unit (Default Settings) cannot be Blank..." },
        { &purRate, "Purchase Rate Unit (Default Settings) cannot be Blank..." },
        { &purPieces, "Purchase Pieces Unit (Default Settings) cannot be Blank..." },
        { &saleQty, "Sales Quantity Unit (Default Settings) cannot be Blank..." },
        { &saleRate, "Sales Rate Unit (Default Settings) cannot be Blank..." },
        { &salePieces, "Sales Pieces Unit (Default Settings) cannot be Blank..." },
    };
    for (const auto& [text, message] : units)
        if (text->trimmed().isEmpty())
            failed << QString::fromLatin1(message);
    return failed;
}

bool MayChangePassword(
    Level level, const QString& typed, const FieldValues& row, const QString& listAdministrator)
{
    if (PasswordHash::Verify(typed, listAdministrator))
        return true;
    switch (level) {
    case Level::Read:
        return PasswordHash::Verify(typed, row.value(QStringLiteral("PasswordRead")).ToText());
    case Level::Write:
        return PasswordHash::Verify(typed, row.value(QStringLiteral("PasswordWrite")).ToText());
    case Level::Administrator:
        return false;
    }
    return false;
}

QString MismatchMessage(Level level)
{
    switch (level) {
    case Level::Read:
        return QStringLiteral("Password (Read Only) Mismatched...");
    case Level::Write:
        return QStringLiteral("Password (Read/Write) Mismatched...");
    case Level::Administrator:
        return QStringLiteral("Password (Administrator) Mismatched...");
    }
    return {};
}

void Apply(const Database& list, const QString& folder, const Changes& changes)
{
    CompanyListRows::Settings settings;
    settings.Columns = changes.Columns;
    // Hashed before the list is locked: other workstations wait for the writes, not for the hashing.
    if (changes.NewWrite)
        settings.WriteHash = PasswordHash::Hash(changes.NewWrite->trimmed());
    if (changes.NewRead)
        settings.ReadHash = PasswordHash::Hash(changes.NewRead->trimmed());
    if (changes.NewAdministrator)
        settings.AdministratorHash = PasswordHash::Hash(*changes.NewAdministrator);
    CompanyListRows(list).WriteSettings(folder, settings);
}

} // namespace CompanySettings
