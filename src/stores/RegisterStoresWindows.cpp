#include "stores/RegisterStoresWindows.h"

#include "platform/Forms.h"
#include "stores/frmItemConsumptionEntry.h"
#include "stores/frmItemConsumptionReports.h"

void RegisterStoresWindows()
{
    Forms::RegisterFactory(
        QStringLiteral("frmItemConsumptionEntry"), [] { return &Forms::Get<frmItemConsumptionEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmItemConsumptionReports"), [] { return &Forms::Get<frmItemConsumptionReports>(); });
}
