#include "masters/RegisterMastersWindows.h"

#include "masters/frmFirmMaster.h"
#include "masters/frmItemGroupMaster.h"
#include "masters/frmItemMaster.h"
#include "platform/Forms.h"

void RegisterMastersWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmItemMaster"), [] { return &Forms::Get<frmItemMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmItemGroupMaster"), [] { return &Forms::Get<frmItemGroupMaster>(); });
    Forms::RegisterFactory(QStringLiteral("frmFirmMaster"), [] { return &Forms::Get<frmFirmMaster>(); });
}
