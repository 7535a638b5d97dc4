/*
 * Registers a factory for each stores window under its class name, so that a window can be opened
 * by text without including its header. The machine entry form depends on this: its ShowReports()
 * looks up the report window by the name in its setup and does nothing when that name is not
 * registered.
 */
#include "stores/RegisterStoresWindows.h"

#include "platform/Forms.h"
#include "stores/frmItemConsumptionEntry.h"
#include "stores/frmItemConsumptionReports.h"
#include "stores/frmItemDateWiseBalanceReport.h"
#include "stores/frmItemDeptWiseOpBal.h"
#include "stores/frmItemDeptWiseOpBalReport.h"
#include "stores/frmItemIssueMachine.h"
#include "stores/frmItemIssueMachineReports.h"
#include "stores/frmItemLedgerReports.h"
#include "stores/frmItemReturnMachine.h"
#include "stores/frmItemReturnMachineReports.h"
#include "stores/frmRawItemStock.h"

// Has to run before a window is asked for by name. No window is made here: a lambda calls
// Forms::Get only when its factory is used, and passes on the address of an object the caller does
// not own. The names are plain text, so a misspelt one still compiles.
void RegisterStoresWindows()
{
    Forms::RegisterFactory(
        QStringLiteral("frmItemConsumptionEntry"), [] { return &Forms::Get<frmItemConsumptionEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmItemConsumptionReports"), [] { return &Forms::Get<frmItemConsumptionReports>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmItemIssueMachine"), [] { return &Forms::Get<frmItemIssueMachine>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmItemReturnMachine"), [] { return &Forms::Get<frmItemReturnMachine>(); });
    Forms::RegisterFactory(QStringLiteral("frmItemIssueMachineReports"),
        [] { return &Forms::Get<frmItemIssueMachineReports>(); });
    Forms::RegisterFactory(QStringLiteral("frmItemReturnMachineReports"),
        [] { return &Forms::Get<frmItemReturnMachineReports>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmItemDeptWiseOpBal"), [] { return &Forms::Get<frmItemDeptWiseOpBal>(); });
    Forms::RegisterFactory(QStringLiteral("frmItemDeptWiseOpBalReport"),
        [] { return &Forms::Get<frmItemDeptWiseOpBalReport>(); });
    Forms::RegisterFactory(QStringLiteral("frmItemDateWiseBalanceReport"),
        [] { return &Forms::Get<frmItemDateWiseBalanceReport>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmItemLedgerReports"), [] { return &Forms::Get<frmItemLedgerReports>(); });
    Forms::RegisterFactory(QStringLiteral("frmRawItemStock"), [] { return &Forms::Get<frmRawItemStock>(); });
}
