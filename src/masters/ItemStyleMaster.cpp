/*
 * Describes the table of item and job type rates, tests whether a pair is already taken and finds
 * the names for its codes.
 */
#include "masters/ItemStyleMaster.h"

namespace ItemStyleMaster {

MasterTable::TableDef Table()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_DygIIFmt1ItemStyleMaster");
    def.KeyColumn = QStringLiteral("SrNo");
    return def;
}

bool PairTaken(const Database& db, const Value& itemCode, const Value& styleCode, const Value& exceptSrNo)
{
    // The bracket of EXISTS is still open here; each branch below closes it.
    QString sql = QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM tbl_DygIIFmt1ItemStyleMaster WHERE ItemCode = ? AND StyleCode = ?");
    // A new entry needs its own query: SrNo <> NULL is never true in SQL, so the longer one would
    // find no pair.
    if (exceptSrNo.IsNull() || exceptSrNo.ToText().trimmed().isEmpty())
        return db.Scalar(sql + u')', itemCode, styleCode).ToInt();
    return db.Scalar(sql + QStringLiteral(" AND SrNo <> ?)"), itemCode, styleCode, exceptSrNo).ToInt();
}

QString ItemName(const Database& db, const Value& itemCode)
{
    return db.Scalar(QStringLiteral("SELECT Name FROM tbl_ItemMaster WHERE Code = ?"), itemCode).ToText();
}

QString StyleName(const Database& db, const Value& styleCode)
{
    return db.Scalar(QStringLiteral("SELECT Name FROM tbl_DygIIFmt1StyleMaster WHERE Code = ?"), styleCode)
        .ToText();
}

} // namespace ItemStyleMaster
