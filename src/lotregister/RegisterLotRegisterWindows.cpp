/*
 * Gives the lot register windows their string names, so that code holding only a name can reach
 * them, as the dispatch entry does when it shows its reports window. Each name is tied to a lambda
 * that returns the address of what Forms::Get gives for that window type, and Forms::Get runs only
 * when the lambda is called. Two of the report windows are also registered for an on-line mode,
 * each under a report key and together with its entry window.
 */
#include "lotregister/RegisterLotRegisterWindows.h"

#include "lotregister/frmChallanPrintting.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "lotregister/frmDygIIFmt1InvoiceEntryReport.h"
#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterInEntryReport.h"
#include "lotregister/frmDygIIFmt1LotRegisterInReturnEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterReport.h"
#include "lotregister/frmDygIIFmt1MonthEndProcess.h"
#include "lotregister/frmDygIIFmt1MutiplePmtRecdEntry.h"
#include "lotregister/frmInvoiceOther.h"
#include "lotregister/frmLotHistoryReport.h"
#include "lotregister/frmLotIssueReceiveRegister.h"
#include "platform/Forms.h"

void RegisterLotRegisterWindows()
{
    // The text has to equal the name callers ask for. The compiler checks the type inside the
    // lambda but not the string beside it, so a misspelt name shows up only at run time.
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
    Forms::RegisterFactory(QStringLiteral("frmInvoiceOther"), [] { return &Forms::Get<frmInvoiceOther>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1MonthEndProcess"),
        [] { return &Forms::Get<frmDygIIFmt1MonthEndProcess>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1MutiplePmtRecdEntry"),
        [] { return &Forms::Get<frmDygIIFmt1MutiplePmtRecdEntry>(); });
    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1LotRegisterInEntryReport"),
        [] { return &Forms::Get<frmDygIIFmt1LotRegisterInEntryReport>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmLotHistoryReport"), [] { return &Forms::Get<frmLotHistoryReport>(); });

    LotReportWindow::RegisterOnLineMode<frmDygIIFmt1LotRegisterInEntryReport>(
        QStringLiteral("DygIIFmt1LotRegisterInEntryReports"),
        QStringLiteral("frmDygIIFmt1LotRegisterInEntry"), LotReportWindow::FindIn<LotChallanEntryForm>());

    Forms::RegisterFactory(QStringLiteral("frmDygIIFmt1InvoiceEntryReport"),
        [] { return &Forms::Get<frmDygIIFmt1InvoiceEntryReport>(); });
    // The first text is the key that the constructor of frmDygIIFmt1InvoiceEntryReport passes to
    // its LotReportWindow base, and the second is the name its entry window was registered under
    // above. A change to either has to be made in both places.
    LotReportWindow::RegisterOnLineMode<frmDygIIFmt1InvoiceEntryReport>(
        QStringLiteral("DygIIFmt1InvoiceEntryReports"), QStringLiteral("frmDygIIFmt1InvoiceEntry"),
        LotReportWindow::FindIn<frmDygIIFmt1InvoiceEntry>());
}
