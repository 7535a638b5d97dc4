#include "masters/FirmMaster.h"

namespace FirmMaster {

MasterTable::TableDef Table()
{
    MasterTable::TableDef def;
    def.Table = QStringLiteral("tbl_FirmMaster");
    const QString denied = QStringLiteral("Deletion Denied...");
    def.Guards = {
        { QStringLiteral("tbl_DygIIFmt1InvoiceMan"), QStringLiteral("Firmcode"), denied, {} },
        { QStringLiteral("tbl_LotReceiveMan"), QStringLiteral("Firmcode"), denied, {} },
    };
    return def;
}

} // namespace FirmMaster
