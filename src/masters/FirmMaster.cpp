/*
 * Describes tbl_FirmMaster to the general master-table code, with the guards References gives for
 * firms.
 */
#include "masters/FirmMaster.h"

#include "db/References.h"

namespace FirmMaster {

MasterTable::TableDef Table()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_FirmMaster");
    def.Guards = References::DeleteGuards(References::Master::Firm);
    return def;
}

} // namespace FirmMaster
