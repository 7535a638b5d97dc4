#include "finalaccounts/RegisterFinalAccountsWindows.h"

#include "finalaccounts/frmOutStandingDueReports.h"
#include "finalaccounts/frmTrialBalanceReport.h"
#include "platform/Forms.h"

void RegisterFinalAccountsWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmTrialBalanceReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmTrialBalanceReport>()); });
    Forms::RegisterFactory(QStringLiteral("frmOutStandingDueReports"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmOutStandingDueReports>()); });
}
