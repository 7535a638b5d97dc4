/*
 * Describes the item table, writes and removes the placeholder lines that go with an item, and
 * finds an item group's name.
 */
#include "masters/ItemMaster.h"

#include "db/References.h"

namespace ItemMaster {

MasterTable::TableDef Table()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_ItemMaster");
    def.Guards = References::DeleteGuards(References::Master::Item);
    return def;
}

void WritePlaceholderRows(const Database& db, const Value& itemCode)
{
    db.Execute(
        QStringLiteral("INSERT INTO tbl_SalTrn (Type, ItemCode, Quantity) VALUES ('ZZZ', ?, 0)"), itemCode);
    db.Execute(
        QStringLiteral("INSERT INTO tbl_PurTrn (Type, ItemCode, Quantity) VALUES ('ZZZ', ?, 0)"), itemCode);
}

void DeleteFromSalTrnPurTrn(const Database& db, const Value& itemCode)
{
    for (const char* table : { "tbl_SalTrn", "tbl_PurTrn" }) {
        const QString name = QString::fromLatin1(table);
        // The inner SELECT picks the lowest matching rowid, so one line goes per table and a
        // second "ZZZ" line of the item would stay. Without a match it yields NULL, which equals
        // no rowid, and nothing is deleted.
        db.Execute(QStringLiteral("DELETE FROM ") + name
                + QStringLiteral(" WHERE rowid = (SELECT rowid FROM ") + name
                + QStringLiteral(" WHERE ItemCode = ? AND Type = 'ZZZ' ORDER BY rowid LIMIT 1)"),
            itemCode);
    }
}

QString GroupName(const Database& db, const Value& groupCode)
{
    // An item without a group gets an empty name without a query.
    if (groupCode.IsNull() || groupCode.ToText().trimmed().isEmpty())
        return {};
    return db.Scalar(QStringLiteral("SELECT Name FROM tbl_ItemGroupMaster WHERE Code = ?"), groupCode)
        .ToText();
}

} // namespace ItemMaster
