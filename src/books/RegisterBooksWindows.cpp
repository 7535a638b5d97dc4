/*
 * Connects the books windows to the rest of the program by name. Each window gets a factory under
 * its class name, so other code can open it without including its header. Two further
 * registrations feed the editing-entry ledger from the selection window and send the account
 * picked in the lookup back to it. Nothing is opened here: the lambdas run later, when a name, a
 * ledger build or a lookup asks for them.
 */
#include "books/RegisterBooksWindows.h"

#include "books/FrmBankReports.h"
#include "books/frmAccountTreeView.h"
#include "books/frmCashBankEntryReports.h"
#include "books/frmDataEntryReports.h"
#include "books/frmJournalEntryReport.h"
#include "books/frmMasterReports.h"
#include "books/frmMissingSalesBillNo.h"
#include "books/frmOnLine.h"
#include "books/frmOnLineEdit.h"
#include "books/frmOnlineReport.h"
#include "books/frmPurchaseSummaryReport.h"
#include "books/frmPurchaseSummaryWithItemReport.h"
#include "books/frmSalePurchaseBookReport.h"
#include "books/frmSalePurchaseTaxMonthlyReport.h"
#include "books/frmSalePurchaseTaxReport.h"
#include "books/frmSaleStatementPrepress.h"
#include "books/frmSaleSummaryReport.h"
#include "books/frmSaleSummaryWithItemReport.h"
#include "books/frmTDSDetails.h"
#include "books/frmVATForm201B.h"
#include "common/Lookup.h"
#include "platform/Forms.h"

// Has to run before any of these names is asked for.
void RegisterBooksWindows()
{
    // The cast gives every factory the same return type, QWidget*, whatever window it stands for.
    // The key is plain text that nothing ties to the class, so renaming a window means changing
    // both.
    Forms::RegisterFactory(QStringLiteral("frmDataEntryReports"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmDataEntryReports>()); });
    Forms::RegisterFactory(QStringLiteral("frmAccountTreeView"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmAccountTreeView>()); });
    // Key and class both start with a capital F here, unlike the other windows.
    Forms::RegisterFactory(QStringLiteral("FrmBankReports"),
        [] { return static_cast<QWidget*>(&Forms::Get<FrmBankReports>()); });
    Forms::RegisterFactory(QStringLiteral("frmJournalEntryReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmJournalEntryReport>()); });
    Forms::RegisterFactory(
        QStringLiteral("frmOnLine"), [] { return static_cast<QWidget*>(&Forms::Get<frmOnLine>()); });
    // The ledger source and the lookup return at the end also work with this window.
    Forms::RegisterFactory(
        QStringLiteral("frmOnLineEdit"), [] { return static_cast<QWidget*>(&Forms::Get<frmOnLineEdit>()); });
    // Written with a small l in "Online", unlike the two windows before it; the key has to keep
    // that spelling.
    Forms::RegisterFactory(QStringLiteral("frmOnlineReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmOnlineReport>()); });
    Forms::RegisterFactory(QStringLiteral("frmSalePurchaseBookReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmSalePurchaseBookReport>()); });
    Forms::RegisterFactory(QStringLiteral("frmSaleStatementPrepress"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmSaleStatementPrepress>()); });
    // The masters' Reports buttons open it.
    Forms::RegisterFactory(QStringLiteral("frmMasterReports"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmMasterReports>()); });
    Forms::RegisterFactory(QStringLiteral("frmMissingSalesBillNo"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmMissingSalesBillNo>()); });
    Forms::RegisterFactory(QStringLiteral("frmSaleSummaryReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmSaleSummaryReport>()); });
    Forms::RegisterFactory(QStringLiteral("frmPurchaseSummaryReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmPurchaseSummaryReport>()); });
    Forms::RegisterFactory(QStringLiteral("frmSaleSummaryWithItemReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmSaleSummaryWithItemReport>()); });
    Forms::RegisterFactory(QStringLiteral("frmPurchaseSummaryWithItemReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmPurchaseSummaryWithItemReport>()); });
    Forms::RegisterFactory(QStringLiteral("frmCashBankEntryReports"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmCashBankEntryReports>()); });
    Forms::RegisterFactory(QStringLiteral("frmVATForm201B"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmVATForm201B>()); });
    Forms::RegisterFactory(
        QStringLiteral("frmTDSDetails"), [] { return static_cast<QWidget*>(&Forms::Get<frmTDSDetails>()); });
    Forms::RegisterFactory(QStringLiteral("frmSalePurchaseTaxReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmSalePurchaseTaxReport>()); });
    Forms::RegisterFactory(QStringLiteral("frmSalePurchaseTaxMonthlyReport"),
        [] { return static_cast<QWidget*>(&Forms::Get<frmSalePurchaseTaxMonthlyReport>()); });
    // The editing-entry ledger reads the selection window's account and period at every build.
    LedgerGridSources::Register({ LedgerGridSources::OnLineLedger,
        []() -> std::optional<LedgerGridAccount> {
            // Tested before Get, which the factories also use to obtain a window, so a ledger
            // build without the selection window gets no account instead of reaching for a window.
            if (!Forms::IsLoaded<frmOnLineEdit>())
                return std::nullopt;
            return Forms::Get<frmOnLineEdit>().LedgerAccount();
        },
        {} });
    // The account lookup of the selection window answers through its FindRecord.
    Lookup::RegisterReturn(QStringLiteral("OnLineEdit"), [](const Lookup::Choice& c) {
        // A choice that arrives when the selection window is not loaded is dropped.
        if (Forms::IsLoaded<frmOnLineEdit>())
            Forms::Get<frmOnLineEdit>().FindRecord(c.Code);
    });
}
