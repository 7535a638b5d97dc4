/*
 * Fills the by-name registries that let menu entries, which are plain data, reach windows and
 * code. The subsystems register their own windows first, then the application's windows, a lookup
 * return and the named actions follow. What is stored are functions: the lambdas here fetch their
 * form when they are called, not during registration. The strings are the link to the callers, so
 * a renamed one must change on both sides.
 */
#include "app/RegisterWindows.h"

#include "app/CompanyClosing.h"
#include "app/MenuActions.h"
#include "app/frmAbout.h"
#include "app/frmCompanyMaster.h"
#include "app/frmcompanysetting.h"
#include "app/mdimain.h"
#include "bills/RegisterBillsWindows.h"
#include "books/RegisterBooksWindows.h"
#include "common/GraphReports.h"
#include "common/Lookup.h"
#include "common/frmHelp.h"
#include "common/frmSearchPanel.h"
#include "db/ProgramState.h"
#include "finalaccounts/RegisterFinalAccountsWindows.h"
#include "jobwork/RegisterJobworkWindows.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "masters/RegisterMastersWindows.h"
#include "payroll/RegisterPayrollWindows.h"
#include "platform/Forms.h"
#include "stores/RegisterStoresWindows.h"
#include "vouchers/RegisterVouchersWindows.h"
#include "yearend/RegisterYearEndWindows.h"

// Each subsystem library offers one Register<Subsystem>Windows() that registers its windows.
void RegisterWindows()
{
    RegisterMastersWindows();
    RegisterVouchersWindows();
    RegisterBillsWindows();
    RegisterLotRegisterWindows();
    RegisterBooksWindows();
    RegisterJobworkWindows();
    RegisterFinalAccountsWindows();
    RegisterStoresWindows();
    RegisterPayrollWindows();
    RegisterYearEndWindows();
    frmHelp::InstallAsPresenter();
    // A menu item that opens the lookup dialog gives it the kind it set.
    Forms::RegisterFactory(QStringLiteral("frmHelp"), [] {
        // The kind is read when the factory runs, so the menu item's parameters must already be in
        // State() before this window is requested.
        frmHelp::Open(State().Params.LookupKind);
        return static_cast<QWidget*>(&Forms::Get<frmHelp>());
    });
    Forms::RegisterFactory(
        QStringLiteral("frmCompanyMaster"), [] { return &Forms::Get<frmCompanyMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmcompanysetting"), [] { return &Forms::Get<frmcompanysetting>(); });
    Forms::RegisterFactory(QStringLiteral("frmAbout"), [] { return &Forms::Get<frmAbout>(); });
    Forms::RegisterFactory(QStringLiteral("frmSearchPanel"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmSearchPanel>()); });
    // Hands the code of the chosen row to the settings window. The key is "Companysetting",
    // without the "frm" of the window's factory name, so the two are not interchangeable.
    Lookup::RegisterReturn(QStringLiteral("Companysetting"),
        [](const Lookup::Choice& c) { Forms::Get<frmcompanysetting>().FindRecord(c.Code); });
    MenuActions::Register(QStringLiteral("mnuSelectCompany"), [] { CompanyClosing::ChangeCompany(); });
    MenuActions::Register(QStringLiteral("mnuExit"), [] { CompanyClosing::ExitByMenu(); });
    // The graphs: 44 purchases and 45 sales as bars, 46 purchases and 47 sales as pies.
    const std::pair<const char*, int> graphs[]
        = { { "mnuGraphbarMonthlyPurchaseAnalysis", 44 }, { "mnuGraphbarMonthlySalesAnalysis", 45 },
              { "mnuGraphpaiMonthlyPurchaseAnalysis", 46 }, { "mnuGraphpaiMonthlySalesAnalysis", 47 } };
    // The number is copied into each lambda because the action runs long after this loop and its
    // array are gone. The title is read at run time, so the graph gets the main window's caption
    // of that moment; "mnuGraphbarMonthlySalesAnalysis", for example, calls RunGraphReport with 45
    // and that caption.
    for (const auto& [item, file] : graphs)
        MenuActions::Register(QString::fromLatin1(item),
            [file = file] { RunGraphReport(file, Forms::Get<mdimain>().windowTitle()); });
}
