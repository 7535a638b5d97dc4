#include "lotregister/RegisterLotRegisterWindows.h"

#include "lotregister/frmChallanPrintting.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterInReturnEntry.h"
#include "platform/Forms.h"

void RegisterLotRegisterWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterInEntry"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterInEntry>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterInReturnEntry"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterInReturnEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmDygIIFmt1InvoiceEntry"), [] { return &Forms::Get<frmDygIIFmt1InvoiceEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmChallanPrintting"), [] { return &Forms::Get<frmChallanPrintting>(); });
}
