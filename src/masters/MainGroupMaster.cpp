/*
 * Describes the main group table and can refill it from the groups.
 */
#include "masters/MainGroupMaster.h"

#include "db/References.h"

namespace MainGroupMaster {

MasterTable::TableDef Definition()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_MainGroupMaster");
    def.TextKey = true;
    def.Guards = References::DeleteGuards(References::Master::MainGroup);
    return def;
}

void RebuildFromGroups(const Database& db)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    // This comes first because the INSERT below reads MainGroupCode: group 4001 must point to 4001
    // before it is copied as main group 4001.
    db.Execute(QStringLiteral("UPDATE tbl_GroupMaster SET MainGroupCode = Code"));
    db.Execute(QStringLiteral("DELETE FROM tbl_MainGroupMaster"));
    db.Execute(QStringLiteral(
        "INSERT INTO tbl_MainGroupMaster (Code, Name) SELECT MainGroupCode, Name FROM tbl_GroupMaster"));
    tx.Commit();
}

} // namespace MainGroupMaster
