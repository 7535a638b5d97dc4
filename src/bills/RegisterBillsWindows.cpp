#include "bills/RegisterBillsWindows.h"

#include "bills/frmSaleEntry.h"
#include "platform/Forms.h"

void RegisterBillsWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmSaleEntry"), [] { return &Forms::Get<frmSaleEntry>(); });
}
