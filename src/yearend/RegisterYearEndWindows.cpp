#include "yearend/RegisterYearEndWindows.h"

#include "platform/Forms.h"
#include "yearend/frmOpLotsWithJobworkMaster.h"
#include "yearend/frmOpLotsWithJobworkMasterReport.h"
#include "yearend/frmOpSalPurBillWisePendingEntry.h"
#include "yearend/frmOpenBalMaster.h"

void RegisterYearEndWindows()
{
    Forms::RegisterFactory(QStringLiteral("frmOpenBalMaster"), []() -> QWidget* {
        auto& form = Forms::Get<frmOpenBalMaster>();
        // No account to show: the user was told as it loaded, and it closes unseen.
        if (!form.HasAccounts()) {
            Forms::Unload(&form);
            return nullptr;
        }
        return &form;
    });
    Forms::RegisterFactory(QStringLiteral("frmOpSalPurBillWisePendingEntry"),
        [] { return &Forms::Get<frmOpSalPurBillWisePendingEntry>(); });
    Forms::RegisterFactory(QStringLiteral("frmOpLotsWithJobworkMaster"),
        [] { return &Forms::Get<frmOpLotsWithJobworkMaster>(); });
    Forms::RegisterFactory(QStringLiteral("frmOpLotsWithJobworkMasterReport"),
        [] { return &Forms::Get<frmOpLotsWithJobworkMasterReport>(); });
}
