#include "lotregister/RegisterLotRegisterWindows.h"

#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterInReturnEntry.h"
#include "platform/Forms.h"

void RegisterLotRegisterWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterInEntry"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterInEntry>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterInReturnEntry"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterInReturnEntry>(); });
}
