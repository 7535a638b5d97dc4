/*
 * Describes the group table, numbers a new group after the others and finds a main group's name by
 * its code.
 */
#include "masters/GroupMaster.h"

#include "db/References.h"

namespace GroupMaster {

MasterTable::TableDef Definition()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_GroupMaster");
    def.TextKey = true;
    def.Guards = References::DeleteGuards(References::Master::Group);
    return def;
}

void PlaceLast(const Database& db, const Value& code)
{
    // The one bound code serves all three ?1: with other groups at 1, 2 and 7, the new one gets 8.
    db.Execute(QStringLiteral("UPDATE tbl_GroupMaster SET Sequence = "
                              "(SELECT coalesce(max(Sequence), 0) + 1 FROM tbl_GroupMaster WHERE Code <> ?1) "
                              "WHERE Code = ?1 AND EXISTS (SELECT 1 FROM tbl_GroupMaster WHERE Code <> ?1)"),
        code);
}

QString MainGroupName(const Database& db, const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    return db.Scalar(QStringLiteral("SELECT Name FROM tbl_MainGroupMaster WHERE Code = ?"), code.trimmed())
        .ToText();
}

} // namespace GroupMaster
