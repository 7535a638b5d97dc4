#include "app/CompanySettings.h"

#include "platform/PasswordHash.h"
#include "platform/Recordset.h"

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
    QStringList sets;
    std::vector<Value> params;
    for (auto it = changes.Columns.begin(); it != changes.Columns.end(); ++it) {
        sets << u'"' + it.key() + QStringLiteral("\" = ?");
        params.push_back(it.value());
    }
    sets << QStringLiteral("ProfileType = '(NONE)'");
    if (changes.NewWrite) {
        sets << QStringLiteral("PasswordWrite = ?");
        params.push_back(PasswordHash::Hash(changes.NewWrite->trimmed()));
    }
    if (changes.NewRead) {
        sets << QStringLiteral("PasswordRead = ?");
        params.push_back(PasswordHash::Hash(changes.NewRead->trimmed()));
    }
    params.push_back(folder.trimmed());
    const QString administrator
        = changes.NewAdministrator ? PasswordHash::Hash(*changes.NewAdministrator) : QString();

    // Only now the list is locked: other workstations wait for the writes, not for the hashing.
    Transaction tx(list, Transaction::Kind::Immediate);
    Statement st = list.Prepare(QStringLiteral("UPDATE tbl_CompanyMaster SET ") + sets.join(u',')
        + QStringLiteral(" WHERE FolderName = ?"));
    for (size_t i = 0; i < params.size(); ++i)
        st.Bind(int(i) + 1, params[i]);
    if (st.Exec() != 1)
        throw RecordChangedError();
    // One administrator for the whole company list.
    if (changes.NewAdministrator)
        list.Execute(QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordAdministrator = ?"), administrator);
    tx.Commit();
}

} // namespace CompanySettings
