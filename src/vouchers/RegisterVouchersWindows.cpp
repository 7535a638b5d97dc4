#include "vouchers/RegisterVouchersWindows.h"

#include "platform/Forms.h"
#include "vouchers/frmCashBankEntry.h"

void RegisterVouchersWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmCashBankEntry"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmCashBankEntry>()); });
}
