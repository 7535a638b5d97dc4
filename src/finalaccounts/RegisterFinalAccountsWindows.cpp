#include "finalaccounts/RegisterFinalAccountsWindows.h"

#include "finalaccounts/frmTrialBalanceReport.h"
#include "platform/Forms.h"

void RegisterFinalAccountsWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmTrialBalanceReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmTrialBalanceReport>()); });
}
