/*
 * Describes tbl_ItemGroupMaster to the general master-table code, with the guards References gives
 * for item groups.
 */
#include "masters/ItemGroupMaster.h"

#include "db/References.h"

namespace ItemGroupMaster {

MasterTable::TableDef Table()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_ItemGroupMaster");
    def.Guards = References::DeleteGuards(References::Master::ItemGroup);
    return def;
}

} // namespace ItemGroupMaster
