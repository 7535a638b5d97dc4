/*
 * Ties window names to functions that fetch the windows, and sets up the on-line mode of the
 * opening mill lots. Registering opens no window: the functions run when they are called later.
 * The on-line mode joins two windows, the report window giving the criteria and the entry window
 * finding the chosen serial.
 */
#include "yearend/RegisterYearEndWindows.h"

#include "common/OnLineModes.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "yearend/frmCallOpeningBalFromLastYear.h"
#include "yearend/frmMerge.h"
#include "yearend/frmOpLotsWithJobworkMaster.h"
#include "yearend/frmOpLotsWithJobworkMasterReport.h"
#include "yearend/frmOpSalPurBillWisePendingEntry.h"
#include "yearend/frmOpenBalMaster.h"
#include "yearend/frmYearEnd.h"

void RegisterYearEndWindows()
{
    // The return type is spelled out because the two returns differ in type, a null pointer and a
    // form pointer.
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
    Forms::RegisterFactory(QStringLiteral("frmYearEnd"), [] { return &Forms::Get<frmYearEnd>(); });
    Forms::RegisterFactory(QStringLiteral("frmMerge"), [] { return &Forms::Get<frmMerge>(); });
    Forms::RegisterFactory(QStringLiteral("frmCallOpeningBalFromLastYear"),
        [] { return &Forms::Get<frmCallOpeningBalFromLastYear>(); });

    OnLineMode millLots;
    millLots.Key = QStringLiteral("ClothTdgOpLotsWithMillMstReport");
    millLots.Query = []() -> OnLineQuery {
        // Checked first because Get, which the factories use to make windows, is meant here only
        // to reach one already loaded; without it the query stays empty.
        if (!Forms::IsLoaded<frmOpLotsWithJobworkMasterReport>())
            return {};
        // Read at each call, so the grid follows the criteria as they stand then.
        const auto& r = Forms::Get<frmOpLotsWithJobworkMasterReport>();
        return OpeningMillLotsReport::OnLineLines(
            r.Particular(), r.dbcCombo1->Text(), r.dtFrom->Value(), r.dtTo->Value(), r.Order());
    };
    // Must match the name registered above for the entry window.
    millLots.EntryWindow = QStringLiteral("frmOpLotsWithJobworkMaster");
    millLots.Find = [](QWidget* entry, const QString& serial) {
        // Null for a widget of another class, and the find then answers false.
        auto* f = qobject_cast<frmOpLotsWithJobworkMaster*>(entry);
        return f && f->FindRecordFromOnLine(serial);
    };
    OnLineModes::Register(millLots);
}
