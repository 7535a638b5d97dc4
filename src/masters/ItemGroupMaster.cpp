#include "masters/ItemGroupMaster.h"

namespace ItemGroupMaster {

MasterTable::TableDef Table()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_ItemGroupMaster");
    def.Guards = { { QStringLiteral("tbl_ItemMaster"), QStringLiteral("ItemGroupCode"),
        QStringLiteral("Deletion Denied..."), {} } };
    return def;
}

} // namespace ItemGroupMaster
