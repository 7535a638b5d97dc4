#include "masters/ItemMaster.h"

namespace ItemMaster {

MasterTable::TableDef Table()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_ItemMaster");
    const QString denied = QStringLiteral("Deletion Denied...");
    // A bill line of any type but the placeholder's, NULL included, uses the item.
    const QString notPlaceholder = QStringLiteral("Type IS NOT 'ZZZ'");
    const std::pair<const char*, const char*> lines[] = {
        { "tbl_AccItemRateMaster", "ItemCode" },
        { "tbl_SentToJobworkTrn", "ItemCode" },
        { "tbl_ChallanTrn", "ItemCode" },
        { "tbl_FnshFromJobworkTrn", "FnshItemCode" },
        { "tbl_DygIIFmt1LotRegInTrn", "ItemCode" },
        { "tbl_ItemConsumptionTrn", "ItemCode" },
        { "tbl_LotIssueTrn", "ItemCode" },
        { "tbl_LotReceiveTrn", "ItemCode" },
        // Item codes are drawn again after a delete (highest + 1): dispatch lines, return lines,
        // job rates, machine issues and returns and department-wise opening stock left naming a
        // deleted item would come to name the next item saved.
        { "tbl_DygIIFmt1InvoiceTrn", "ItemCode" },
        { "tbl_DygIIFmt1LotRegInReturnTrn", "ItemCode" },
        { "tbl_DygIIFmt1ItemStyleMaster", "ItemCode" },
        { "tbl_ItemIssueMachine", "ItemCode" },
        { "tbl_ItemReturnMachine", "ItemCode" },
        { "tbl_ItemDeptWiseOpBalMan", "ItemCode" },
    };
    def.Guards.push_back(
        { QStringLiteral("tbl_SalTrn"), QStringLiteral("ItemCode"), denied, notPlaceholder });
    def.Guards.push_back(
        { QStringLiteral("tbl_PurTrn"), QStringLiteral("ItemCode"), denied, notPlaceholder });
    for (const auto& [table, column] : lines)
        def.Guards.push_back({ QString::fromLatin1(table), QString::fromLatin1(column), denied, {} });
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
        db.Execute(QStringLiteral("DELETE FROM ") + name
                + QStringLiteral(" WHERE rowid = (SELECT rowid FROM ") + name
                + QStringLiteral(" WHERE ItemCode = ? AND Type = 'ZZZ' ORDER BY rowid LIMIT 1)"),
            itemCode);
    }
}

QString GroupName(const Database& db, const Value& groupCode)
{
    if (groupCode.IsNull() || groupCode.ToText().trimmed().isEmpty())
        return {};
    return db.Scalar(QStringLiteral("SELECT Name FROM tbl_ItemGroupMaster WHERE Code = ?"), groupCode)
        .ToText();
}

} // namespace ItemMaster
