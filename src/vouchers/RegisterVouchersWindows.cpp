/*
 * Ties the names of four voucher windows to factories, so that code knowing just the name can open
 * them; it has to run before one of these names is asked for.
 */
#include "vouchers/RegisterVouchersWindows.h"

#include "platform/Forms.h"
#include "vouchers/frmCashBankEntry.h"
#include "vouchers/frmJournalEntry.h"
#include "vouchers/frmMarkOutStandingAsCleared.h"
#include "vouchers/frmReconcillation.h"

void RegisterVouchersWindows()
{
    // Forms::Get stands inside the lambda, so registering does not yet ask for the window.
    Forms::RegisterFactory(QStringLiteral("frmCashBankEntry"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmCashBankEntry>()); });
    // Opened by name from the selection window of the books.
    Forms::RegisterFactory(QStringLiteral("frmReconcillation"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmReconcillation>()); });
    Forms::RegisterFactory(QStringLiteral("frmJournalEntry"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmJournalEntry>()); });
    Forms::RegisterFactory(QStringLiteral("frmMarkOutStandingAsCleared"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmMarkOutStandingAsCleared>()); });
}
