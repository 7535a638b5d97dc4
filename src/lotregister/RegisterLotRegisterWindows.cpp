#include "lotregister/RegisterLotRegisterWindows.h"

#include "lotregister/frmChallanPrintting.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterInReturnEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterReport.h"
#include "lotregister/frmDygIIFmt1MonthEndProcess.h"
#include "lotregister/frmDygIIFmt1MutiplePmtRecdEntry.h"
#include "lotregister/frmInvoiceLotIssue.h"
#include "lotregister/frmLotIssueReceiveRegister.h"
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
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterReport"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterReport>(); });
    Forms::RegisterFactory(QStringLiteral("frmLotIssueReceiveRegister"),
        [] { return &Forms::Get<frmLotIssueReceiveRegister>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmInvoiceLotIssue"), [] { return &Forms::Get<frmInvoiceLotIssue>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1MonthEndProcess"),
        [] { return &Forms::Get<frmDygIIFmt1MonthEndProcess>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1MutiplePmtRecdEntry"),
        [] { return &Forms::Get<frmDygIIFmt1MutiplePmtRecdEntry>(); });
}
