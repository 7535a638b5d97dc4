/*
 * Makes the windows of the final accounts known by name, so that other code can open them without
 * including their headers, and tells the ledger grid how it is fed from the balance sheet preview.
 * The function is to run before one of these names or the ledger source is asked for. Registering
 * stores only callbacks; the windows themselves are fetched when a callback runs.
 */
#include "finalaccounts/RegisterFinalAccountsWindows.h"
#include "common/NumberText.h"

#include "books/LedgerGridSources.h"
#include "finalaccounts/frmAccountFiguresMonthlyReport.h"
#include "finalaccounts/frmAgentWiseReport.h"
#include "finalaccounts/frmAmountSelectionRangeReport.h"
#include "finalaccounts/frmBalanceSheetReport.h"
#include "finalaccounts/frmBalansheetPreview.h"
#include "finalaccounts/frmDateWiseBalanceReport.h"
#include "finalaccounts/frmInterestCalculationReports.h"
#include "finalaccounts/frmMultiCompanyList.h"
#include "finalaccounts/frmMultiTrialBalanceReport.h"
#include "finalaccounts/frmOnLineTrialBalance.h"
#include "finalaccounts/frmOutStandingDueMonthlyReports.h"
#include "finalaccounts/frmOutStandingDueReports.h"
#include "finalaccounts/frmProfitAndLossReport.h"
#include "finalaccounts/frmTrialBalanceReport.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"

#include <QLineEdit>

namespace {

// T must derive from QWidget for the cast to compile. The lambda captures nothing, so the factory
// does not depend on the name pointer after the call.
template <typename T> void Register(const char* name)
{
    Forms::RegisterFactory(QString::fromLatin1(name), [] { return static_cast<QWidget*>(&Forms::Get<T>()); });
}

} // namespace

// The text is the key a window is looked up by. The compiler does not compare it with the class
// beside it, so a renamed class needs both changed.
void RegisterFinalAccountsWindows()
{
    Register<frmTrialBalanceReport>("frmTrialBalanceReport");
    Register<frmOutStandingDueReports>("frmOutStandingDueReports");
    Register<frmOutStandingDueMonthlyReports>("frmOutStandingDueMonthlyReports");
    Register<frmProfitAndLossReport>("frmProfitAndLossReport");
    Register<frmBalanceSheetReport>("frmBalanceSheetReport");
    Register<frmBalansheetPreview>("frmBalansheetPreview");
    Register<frmMultiTrialBalanceReport>("frmMultiTrialBalanceReport");
    Register<frmMultiCompanyList>("frmMultiCompanyList");
    Register<frmAccountFiguresMonthlyReport>("frmAccountFiguresMonthlyReport");
    Register<frmDateWiseBalanceReport>("frmDateWiseBalanceReport");
    Register<frmInterestCalculationReports>("frmInterestCalculationReports");
    Register<frmAmountSelectionRangeReport>("frmAmountSelectionRangeReport");
    Register<frmAgentWiseReport>("frmAgentWiseReport");
    // The editing-entry window opens it by name.
    Register<frmOnLineTrialBalance>("frmOnLineTrialBalance");
    // The ledger opened from the balance sheet's preview: the account chosen there, the period of
    // the balance sheet window; once it closes the sheet is built and shown again, unless the
    // preview itself is closing and took the ledger with it.
    LedgerGridSources::Register({ LedgerGridSources::BalanceToLedger,
        []() -> std::optional<LedgerGridAccount> {
            // The account comes from the preview and the period from the balance sheet window, so
            // both must be loaded before either is read; otherwise no account is given.
            if (!Forms::IsLoaded<frmBalansheetPreview>() || !Forms::IsLoaded<frmBalanceSheetReport>())
                return std::nullopt;
            const frmBalansheetPreview& preview = Forms::Get<frmBalansheetPreview>();
            const frmBalanceSheetReport& sheet = Forms::Get<frmBalanceSheetReport>();
            LedgerGridAccount a;
            a.Code = CodeNumber(preview.txtSearchAccCode->text());
            a.Name = preview.txtSearchAccName->text();
            a.From = sheet.dtFrom->Value();
            a.To = sheet.dtTo->Value();
            return a;
        },
        [] {
            // ClosingLedger is static and can be asked without fetching the preview. The sheet is
            // tested as well, because without its window there is nothing to build again.
            if (frmBalansheetPreview::ClosingLedger() || !Forms::IsLoaded<frmBalanceSheetReport>())
                return;
            Forms::Get<frmBalanceSheetReport>().Editing();
        } });
}
