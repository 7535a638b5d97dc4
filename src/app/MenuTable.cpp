/*
 * Holds the whole menu as one flat list, built on the first call of MenuTable and read-only from
 * then on. Build starts each row with Menu, Item or Separator, and the chained methods of Entry
 * fill in what it opens, runs or starts and with which parameters. The tree lies in the parent
 * names: a row belongs under the control it names as parent, an empty name meaning the menu bar,
 * and each sub-menu is added before its own entries. FindMenuItem finds a row by its control name.
 */
#include "app/MenuTable.h"

namespace {

using FP = FormParameters;
using What = ControlChange::What;

// One line of the table, written as a chain: Item(...).Opens(...).Set(...).Fresh().
struct Entry {
    // The methods below write into this definition and return the same entry, so their calls can
    // be chained on a temporary. The order of different calls does not matter, but parameters and
    // focus controls are appended in the order given.
    MenuItemDef Def;

    Entry& Key(const char* key)
    {
        Def.Key = QString::fromLatin1(key);
        return *this;
    }
    // Opens, Runs and Starts all write Action and Target, so an entry takes only one of them; a
    // second call would replace the first. Place is used for windows alone.
    Entry& Opens(const char* window, Placement place = Placement::Centre)
    {
        Def.Action = MenuActionKind::OpenWindow;
        Def.Target = QString::fromLatin1(window);
        Def.Place = place;
        return *this;
    }
    // Names a second window that must have a factory too: until both are registered the entry is
    // unavailable, and OpenWindow refuses it.
    Entry& Needs(const char* window)
    {
        Def.Needs = QString::fromLatin1(window);
        return *this;
    }
    Entry& Runs(const char* action)
    {
        Def.Action = MenuActionKind::NamedAction;
        Def.Target = QString::fromLatin1(action);
        return *this;
    }
    Entry& Starts(const char* setting)
    {
        Def.Action = MenuActionKind::StartProgram;
        Def.Target = QString::fromLatin1(setting);
        return *this;
    }
    // The field is a pointer to a member of FormParameters, so a misspelt name does not compile,
    // while a misspelt value would go unnoticed. No entry sets the same field twice.
    Entry& Set(QString FP::*field, const char* value)
    {
        Def.Parameters.push_back({ field, QString::fromLatin1(value) });
        return *this;
    }
    // Makes the dispatcher close an open window even when its values are already the item's.
    // Without it, such a window only comes to the front with whatever the user had in it.
    Entry& Fresh()
    {
        Def.CloseFirst = true;
        return *this;
    }
    // New when visible and enabled, else the control.
    Entry& FocusNew(const char* control, int index = -1)
    {
        Def.Focus.NewFirst = true;
        Def.Focus.Controls.push_back({ QString::fromLatin1(control), index });
        return *this;
    }
    // Unlike FocusNew, this does not put the New button first: the controls are tried in the order
    // given, and the first one visible and enabled gets the focus.
    Entry& FocusOn(std::initializer_list<const char*> controls)
    {
        for (const char* c : controls)
            Def.Focus.Controls.push_back({ QString::fromLatin1(c), -1 });
        return *this;
    }
    // Binds the menu only: for a company of another type the dispatcher does nothing when the menu
    // asks, but an entry of the shortcut list still opens the window.
    Entry& LotRegisterOnly()
    {
        Def.LotRegisterOnly = true;
        return *this;
    }
    // The types are compared exactly, capitals included, with the type of the open company.
    Entry& IdleIn(std::initializer_list<const char*> types)
    {
        for (const char* t : types)
            Def.IdleInTypes << QString::fromLatin1(t);
        return *this;
    }
    // The flag is tested before the action, so an entry marked this way needs no target; it stays
    // in the menu but cannot run.
    Entry& Unavailable()
    {
        Def.StoredUnavailable = true;
        return *this;
    }
    Entry& Adjust(WindowAdjustment adjustment)
    {
        Def.Adjust = std::move(adjustment);
        return *this;
    }
};

// Texts are read as Latin-1, so a character outside it in a caption would come out wrong. An
// ampersand marks the letter that selects the entry.
Entry Make(MenuEntryKind kind, const QString& parent, const char* control, const char* caption)
{
    Entry e;
    e.Def.Kind = kind;
    e.Def.Parent = parent;
    e.Def.Control = QString::fromLatin1(control);
    e.Def.Caption = QString::fromLatin1(caption);
    return e;
}

Entry Menu(const QString& parent, const char* control, const char* caption)
{
    return Make(MenuEntryKind::Menu, parent, control, caption);
}

Entry Item(const QString& parent, const char* control, const char* caption)
{
    return Make(MenuEntryKind::Item, parent, control, caption);
}

Entry Separator(const QString& parent, const char* control)
{
    return Make(MenuEntryKind::Separator, parent, control, "-");
}

// Turns the shared editing window into a trial balance: the start date is locked, the other date
// is relabelled "As On :", and the party controls are hidden. AdjustWindow only disables and
// hides, with no step that undoes it, so an item using this view must start from a fresh window.
WindowAdjustment TrialBalanceView()
{
    const char* title = "Trial-Balance (On-Line Edit)";
    return { QString::fromLatin1(title),
        { { QStringLiteral("lblTitle"), What::SetText, QString::fromLatin1(title) },
            { QStringLiteral("dtFrom"), What::Disable, {} },
            { QStringLiteral("lblToDate"), What::SetText, QStringLiteral("As On :") },
            { QStringLiteral("optLedger"), What::Disable, {} },
            { QStringLiteral("optTrialBalance"), What::Select, {} },
            { QStringLiteral("cmdSelectParty"), What::Hide, {} },
            { QStringLiteral("lblCode"), What::Hide, {} }, { QStringLiteral("lblName"), What::Hide, {} },
            { QStringLiteral("txtCode"), What::Hide, {} }, { QStringLiteral("txtName"), What::Hide, {} } } };
}

// The counterpart for a ledger: it selects the ledger option and locks the trial balance one,
// leaving the dates and the party controls as the window made them.
WindowAdjustment LedgerView()
{
    const char* title = "Ledger (On-Line Edit)";
    return { QString::fromLatin1(title),
        { { QStringLiteral("lblTitle"), What::SetText, QString::fromLatin1(title) },
            { QStringLiteral("optTrialBalance"), What::Disable, {} },
            { QStringLiteral("optLedger"), What::Select, {} } } };
}

std::vector<MenuItemDef> Build()
{
    // Within each menu every entry holds a letter of its own, greyed and hidden ones too: a letter
    // two entries share (a greyed one counts) only moves the highlight, and a menu opened by keys
    // starts on its first entry, so the first press of a shared letter passed it by.
    std::vector<MenuItemDef> t;
    // Copies the definition out of the entry, which is a temporary that ends with the statement.
    auto add = [&t](const Entry& e) { t.push_back(e.Def); };
    // Left empty on purpose: rows with this parent stand on the menu bar itself.
    const QString bar;

    // Companys
    const QString& co = MenuNames::Companys;
    add(Menu(bar, "mnucompany", "&Companys"));
    // The action is looked up under the control's own name, so the entry is disabled until
    // something registers "mnuSelectCompany" with MenuActions.
    add(Item(co, "mnuSelectCompany", "&Change Companys").Runs("mnuSelectCompany"));
    add(Item(co, "mnuExit", "E&xit").Runs("mnuExit"));

    // Transactions
    const QString& tr = MenuNames::Transactions;
    add(Menu(bar, "mnuDataEntries", "&Transactions"));
    const QString& cash = MenuNames::CashEntry;
    add(Menu(tr, "mnuCashEntryMain", "&Cash Entry"));
    // Four entries here and under Cheque Entry share frmCashBankEntry and differ only in
    // CashBankBook. Choosing Cash Payments while the receipts are open closes that window first;
    // if the user refuses, it stays open as receipts and CashBankBook is not changed.
    add(Item(cash, "mnuCashReceipts", "Cash &Receipts")
            .Opens("frmCashBankEntry")
            .Set(&FP::CashBankBook, "CashReceipts")
            .Fresh()
            .FocusNew("DTPicker1"));
    add(Item(cash, "mnuCashPayments", "Cash &Payments")
            .Opens("frmCashBankEntry")
            .Set(&FP::CashBankBook, "CashPayments")
            .Fresh()
            .FocusNew("DTPicker1"));
    const QString& cheque = MenuNames::ChequeEntry;
    add(Menu(tr, "mnuChequeEntryMain", "C&heque Entry"));
    add(Item(cheque, "mnuSlipBook", "S&lip Book")
            .Opens("frmCashBankEntry")
            .Set(&FP::CashBankBook, "SlipBook")
            .Fresh()
            .FocusNew("DTPicker1"));
    add(Item(cheque, "mnuChequeBook", "&Cheque Book")
            .Opens("frmCashBankEntry")
            .Set(&FP::CashBankBook, "ChequeBook")
            .Fresh()
            .FocusNew("DTPicker1"));
    const QString& sales = MenuNames::JobworksBillsEntry;
    add(Menu(tr, "mnuSalesEntry", "&Jobworks Bills Entry"));
    // Placed up and to the left of the centre, as the credit purchase entry is; the cash entry,
    // which opens the same window, is centred.
    add(Item(sales, "mnuCreditSalesEntry", "C&redit Jobworks Entry")
            .Key("F3")
            .Opens("frmSaleEntry", Placement::CentreUpLeft)
            .LotRegisterOnly()
            .Set(&FP::SaleEntryKind, "Credit")
            .FocusNew("txtBillNo"));
    // Not marked Fresh: chosen again while it is open for "Cash", the window comes to the front
    // with its content. If it is open for "Credit", the differing SaleEntryKind makes the
    // dispatcher close it first.
    add(Item(sales, "mnuCashSalesEntry", "&Cash Jobworks Entry")
            .Opens("frmSaleEntry")
            .Set(&FP::SaleEntryKind, "Cash")
            .FocusNew("txtBillNo"));
    add(Item(sales, "mnuReturnSalesEntry", "Return &Sales Entry").Unavailable());
    const QString& purchase = MenuNames::PurchaseBillsEntry;
    add(Menu(tr, "mnuPurchaseEntryMain", "&Purchase Bills Entry"));
    // Two fields tell the purchase entries apart: the kind, and cash or credit. Going from credit
    // to cash changes only the second, which is enough to make the dispatcher load the window
    // again.
    add(Item(purchase, "mnuCreditPurchaseEntry", "C&redit Purchase Entry")
            .Key("F4")
            .Opens("frmPurchaseEntry", Placement::CentreUpLeft)
            .Set(&FP::PurchaseEntryKind, "Pur")
            .Set(&FP::PurchaseCashOrCredit, "Credit")
            .FocusNew("txtBillNo"));
    add(Item(purchase, "mnuCashPurchaseEntry", "&Cash Purchase Entry")
            .Opens("frmPurchaseEntry")
            .Set(&FP::PurchaseEntryKind, "Pur")
            .Set(&FP::PurchaseCashOrCredit, "Cash")
            .FocusNew("txtBillNo"));
    // Empties PurchaseCashOrCredit so that "Cash" or "Credit" from an earlier entry does not carry
    // over into a return. There is no focus rule, so the focus stays where the window puts it.
    add(Item(purchase, "mnuReturnPurchaseEntry", "Return &Purchase Entry")
            .Opens("frmPurchaseEntry")
            .Set(&FP::PurchaseEntryKind, "ReturnPurchase")
            .Set(&FP::PurchaseCashOrCredit, ""));
    // Leaves PurchaseCashOrCredit as it was.
    add(Item(purchase, "mnuGeneralPurchaseEntry", "&General Purchase Entry")
            .Opens("frmPurchaseEntry")
            .Set(&FP::PurchaseEntryKind, "GenPur")
            .FocusNew("cmdGetBookName"));
    add(Item(tr, "mnuJournalEntry", "J&ournal Entry").Opens("frmJournalEntry").FocusNew("DTPicker1"));
    // The focus goes to dbcEmpType, or to cmdExit when that is hidden or disabled; the New button
    // is not tried.
    add(Item(tr, "mnuAttendanceEntry", "&Attendance Entry")
            .Opens("frmAttenEntryNew")
            .FocusOn({ "dbcEmpType", "cmdExit" }));
    // The daily voucher of the same attendance, one date at a time.
    add(Item(tr, "mnuDailyAttendanceEntry", "&Daily Attendance Entry")
            .Opens("frmAttendanceEntry")
            .FocusNew("dtAttenDt"));
    add(Item(tr, "mnuUparEntry", "&Upar Entry").Opens("frmEmployeeUparEntry").FocusNew("dtUparDt"));
    const QString& lots = MenuNames::LotRegisterEntries;
    add(Menu(tr, "mnuLotRegisterDataEntries", "&Lot Register Entries"));
    // The number in brackets is part of the control's name, not a separate index, and FindMenuItem
    // needs the whole text. The odd spellings in these names must stay as they are wherever a name
    // is used as a key.
    add(Item(lots, "mnuLotRegsterInDataEntries(100)", "&Lot Register In Entry")
            .Opens("frmDygIIFmt1LotRegisterInEntry"));
    add(Item(lots, "mnuLotRegsterInDataEntries(200)", "Lot Register In &Retrun Entry")
            .Opens("frmDygIIFmt1LotRegisterInReturnEntry"));
    // Has the same number as the entry before it, but a different name in front of the bracket, so
    // the two remain distinct keys.
    add(Item(lots, "mnuLotRegsterInvoiceDataEntries(200)", "Lot Register O&ut Entry")
            .Opens("frmDygIIFmt1InvoiceEntry"));
    add(Item(lots, "mnuLotIssueEntry", "Lot I&ssue Entry").Opens("frmLotIssueEntry"));
    add(Item(lots, "mnuLotReceiveEntry", "Lot Re&ceiveEntry").Opens("frmLotReceiveEntry"));
    add(Item(lots, "mnuJobworkSendEntry", "&Jobwork Send Entry").Opens("frmJobworkSendEntry"));
    add(Item(lots, "mnuJobworkReceiveEntry", "J&obwork Receive Entry").Opens("frmJobworkReceiveEntry"));
    add(Item(lots, "mnuChallanEntry", "&Purchase Challan Entry").Opens("frmChallanEntry"));
    add(Item(lots, "mnuItemConsumptionEntry", "&Item Consumption Entry").Opens("frmItemConsumptionEntry"));
    add(Item(lots, "mnuWorkerEfficiancyEntry", "Worker &Efficiancy Entry").Opens("frmWorkerEfficiancyEntry"));
    add(Item(lots, "mnuItemIssueMachine", "Item Issue &to Machine").Opens("frmItemIssueMachine"));
    add(Item(lots, "mnuItemReturnMachine", "Item Return &from Machine").Opens("frmItemReturnMachine"));
    add(Item(lots, "mnuDygIIFmt1MonthEndProcess", "&Month End Processing")
            .Opens("frmDygIIFmt1MonthEndProcess"));
    add(Item(lots, "mnuDygIIFmt1MutiplePmtRecdEntry", "Multiple Pa&yment Received Entry")
            .Opens("frmDygIIFmt1MutiplePmtRecdEntry"));

    // Reports: every item centred, no focus.
    add(Menu(bar, "mnuReports", "&Reports"));
    const QString& trr = MenuNames::TransactionsReports;
    add(Menu(MenuNames::Reports, "mnuDataEntryReports", "&Transactions Reports"));
    // Shares its window with the cash book; ReportKind says which report is wanted. Fresh gives
    // each choice a newly loaded window, even when the same report is asked for twice.
    add(Item(trr, "mnuLedgerReports", "&Ledger")
            .Key("Ctrl+L")
            .Opens("frmDataEntryReports")
            .Set(&FP::ReportKind, "LedgerReport")
            .Fresh());
    add(Item(trr, "mnuCashEntryReport", "&Cash Book")
            .Opens("frmDataEntryReports")
            .Set(&FP::ReportKind, "CashEntry")
            .Fresh());
    add(Item(trr, "mnuBankEntryReports", "&Bank Book")
            .Opens("FrmBankReports")
            .Set(&FP::ReportKind, "BankEntry")
            .Fresh());
    // Must equal the control name of the sub-menu added next, because the entries below use it as
    // their parent. The same holds for the other local parent names in this function.
    const QString pr = QStringLiteral("mnuPurchaseReports");
    add(Menu(trr, "mnuPurchaseReports", "&Purchase Reports"));
    // This window serves four entries: the purchase, return purchase and general purchase books,
    // and the jobworks bill book in the next sub-menu. ReportKind is all that tells them apart.
    add(Item(pr, "mnuPurchaseBookReport", "&Purchase Book")
            .Opens("frmSalePurchaseBookReport")
            .Set(&FP::ReportKind, "PurchaseBookReport")
            .Fresh());
    // The summary window reads its own field, PurchaseSummaryKind, with "PUR" here and "GPR" for
    // general purchases; ReportKind is left as it was.
    add(Item(pr, "mnuPurchaseSummaryReport", "Purchase &Summary Report")
            .Opens("frmPurchaseSummaryReport")
            .Set(&FP::PurchaseSummaryKind, "PUR")
            .Fresh());
    add(Item(pr, "mnuReturnPurchaseBookReport", "&Return Purchase Book")
            .Opens("frmSalePurchaseBookReport")
            .Set(&FP::ReportKind, "ReturnPurchaseBookReport")
            .Fresh());
    add(Item(pr, "mnuGeneralPurchaseReport", "&General Purchase Book")
            .Opens("frmSalePurchaseBookReport")
            .Set(&FP::ReportKind, "GeneralPurchaseBookReport")
            .Fresh());
    add(Item(pr, "mnuGeneralPurchaseSummaryReport", "Gen.Purchase Su&mmary Report")
            .Opens("frmPurchaseSummaryReport")
            .Set(&FP::PurchaseSummaryKind, "GPR")
            .Fresh());
    const QString jr = QStringLiteral("mnuJobworkBillReports");
    add(Menu(trr, "mnuJobworkBillReports", "J&obwork Bill Reports"));
    // In companies of these two types the entry does nothing when chosen from the menu, though it
    // is not greyed for it. The shortcut list still opens the report.
    add(Item(jr, "mnuSaleBookReport", "&Jobworks Bill Book")
            .Opens("frmSalePurchaseBookReport")
            .Set(&FP::ReportKind, "SaleBookReport")
            .Fresh()
            .IdleIn({ "Diamond", "DiamondWithGhat" }));
    add(Item(jr, "mnuReturnSaleBookReport", "&Return Jobworks Bill Book").Unavailable());
    // Sets no parameter, so there is nothing to compare: while the report is open, choosing it
    // again only brings it to the front.
    add(Item(jr, "mnuSaleSummaryReport", "Jobworks Bill &Summary Report").Opens("frmSaleSummaryReport"));
    add(Item(trr, "mnuCashBankEntryReports", "Bill &Wise Payment Reports").Opens("frmCashBankEntryReports"));
    add(Item(trr, "mnuJournalReport", "&Journal Report")
            .Opens("frmJournalEntryReport")
            .Set(&FP::ReportKind, "JournalReport")
            .Fresh());
    add(Item(trr, "mnuAttendanceSalaryReport", "&Attendance Salary Report")
            .Opens("frmAttendanceSalaryReport"));
    add(Item(trr, "mnuUparReport", "&Upar Report").Opens("frmEmployeeUparReport"));
    const QString vat = QStringLiteral("mnuVATReports");
    add(Menu(trr, "mnuVATReports", "&VAT Reports"));
    add(Item(vat, "mnuVATForm201B", "&VAT Form 201B").Opens("frmVATForm201B"));
    // The sale and purchase tax reports share one window and their monthly forms another, so four
    // ReportKind values are spread over two windows.
    add(Item(vat, "mnuTaxReportsArray(100)", "&Sale-Tax Reports")
            .Opens("frmSalePurchaseTaxReport")
            .Set(&FP::ReportKind, "SaleTaxReport")
            .Fresh());
    add(Item(vat, "mnuTaxReportsArray(150)", "S&ales-Tax (Monthly Report)")
            .Opens("frmSalePurchaseTaxMonthlyReport")
            .Set(&FP::ReportKind, "SaleTaxMonthlyReport")
            .Fresh());
    add(Item(vat, "mnuTaxReportsArray(200)", "&Purchase-Tax Reports")
            .Opens("frmSalePurchaseTaxReport")
            .Set(&FP::ReportKind, "PurchaseTaxReport")
            .Fresh());
    add(Item(vat, "mnuTaxReportsArray(300)", "P&urchase-Tax (Monthly Report)")
            .Opens("frmSalePurchaseTaxMonthlyReport")
            .Set(&FP::ReportKind, "PurchaseTaxMonthlyReport")
            .Fresh());
    add(Item(trr, "mnuTDSDetails", "T&DS Details Reports").Opens("frmTDSDetails"));
    add(Item(trr, "mnuTrialBalance", "&TrialBalance").Opens("frmTrialBalanceReport"));
    add(Item(trr, "mnuProfitLossAccount", "Pro&fitLossAccount").Opens("frmProfitAndLossReport"));
    // Editing Entry has an item for this same window. Neither sets parameters, so whichever is
    // chosen second shows the window already open.
    add(Item(trr, "mnuBalanceSheet", "Balance&Sheet").Opens("frmBalanceSheetReport"));
    add(Item(trr, "mnuMultiTrialBalance", "Trial Balance (&Multi Company)")
            .Opens("frmMultiTrialBalanceReport"));
    add(Item(trr, "mnuMultiCompanyList", "Multi-Company L&ist").Opens("frmMultiCompanyList"));
    const QString& lr = MenuNames::LotRegisterReports;
    add(Menu(MenuNames::Reports, "mnuLotRegisterDataReports", "&Lot Register Reports"));
    add(Item(lr, "mnuLotRegisterInReports(100)", "Lot &Register In Reports")
            .Opens("frmDygIIFmt1LotRegisterInEntryReport"));
    add(Item(lr, "mnuInvoiceEntryReports(200)", "L&ot Register Out Reports")
            .Opens("frmDygIIFmt1InvoiceEntryReport"));
    add(Item(lr, "mnuLotRegisterReports(300)", "Lo&t Register Reports")
            .Opens("frmDygIIFmt1LotRegisterReport"));
    add(Item(lr, "mnuLotIssueEntryReports", "&Lot Issue Entry Reports").Opens("frmLotIssueEntryReports"));
    add(Item(lr, "mnuLotReceiveEntryReports", "Lot Recei&ve Entry Reports")
            .Opens("frmLotReceiveEntryReports"));
    add(Item(lr, "mnuLotIssueReceiveRegister", "Lot Issue Receive Re&gister")
            .Opens("frmLotIssueReceiveRegister"));
    add(Item(lr, "mnuJobworkSendReports", "&Jobwork Send Reports").Opens("frmJobworkSendReports"));
    add(Item(lr, "mnuJobworkReceiveReports", "Jobwork R&eceive Reports").Opens("frmJobworkReceiveReports"));
    add(Item(lr, "mnuOutstandingLotsWithJobwork", "Outstanding Lots &With Jobwork")
            .Opens("frmOutstandingLotsWithJobwork"));
    add(Item(lr, "mnuLotHistoryReport", "Lot &History Report").Opens("frmLotHistoryReport"));
    add(Item(lr, "mnuChallanReports(400)", "Purchase &Challan Reports").Opens("frmChallanReports"));
    add(Item(lr, "mnuItemConsumptionReports", "Item Co&nsumption Reports")
            .Opens("frmItemConsumptionReports"));
    add(Item(lr, "mnuWorkerEfficiancyReports", "Wor&ker Efficiancy Reports")
            .Opens("frmWorkerEfficiancyReports"));
    add(Item(lr, "mnuItemIssueMachineReports", "Item Iss&ue to Machine Reports")
            .Opens("frmItemIssueMachineReports"));
    add(Item(lr, "mnuItemreturnMachineReports", "Item Return &From Machine Reports")
            .Opens("frmItemReturnMachineReports"));
    add(Item(lr, "mnuStockReports", "&Item Stock Reports").Opens("frmRawItemStock"));
    add(Item(lr, "mnuInvoiceDosBased", "Invoice &Printing (Dos-Based)").Opens("frmInvoiceDosBased"));
    const QString& ed = MenuNames::EditingEntry;
    // The gating handles this sub-menu apart from its parent: with Read access it is disabled
    // while Reports stays enabled.
    add(Menu(MenuNames::Reports, "mnuOnLineEditing", "&Editing Entry"));
    // OnLineMode emptied, so that the plain editing grid opens even after a reconciliation.
    add(Item(ed, "mnuOnLineTrialBalance", "&Trial Balance (Editing Entry)")
            .Opens("frmOnLineEdit")
            .Needs("frmOnLineTrialBalance")
            .Set(&FP::OnLineMode, "")
            .Fresh()
            .Adjust(TrialBalanceView()));
    // Has the same window and the same OnLineMode as the entry above, so comparing values cannot
    // tell the two apart. Fresh is what keeps the ledger from reusing a window whose party
    // controls the trial balance view has hidden.
    add(Item(ed, "mnuOnLineLedger", "&Ledger (Editing Entry)")
            .Opens("frmOnLineEdit")
            .Needs("frmOnlineReport")
            .Set(&FP::OnLineMode, "")
            .Fresh()
            .Adjust(LedgerView()));
    add(Item(ed, "mnuBalanceSheetReport", "&Balance Sheet").Opens("frmBalanceSheetReport"));

    // Masters: every item centred.
    const QString& ma = MenuNames::Masters;
    add(Menu(bar, "mnuMasters", "&Masters"));
    add(Item(ma, "mnuAccountMaster", "&Account Master").Opens("frmAccountMaster").FocusNew("txtName"));
    add(Item(ma, "mnuGroupMaster", "Gro&up Master").Opens("frmGroupMaster").FocusNew("txtCode"));
    add(Item(ma, "mnuMainGroupMaster", "Mai&n Group Master").Opens("frmMainGroupMaster").FocusNew("txtCode"));
    // Carries the same limit as Credit Jobworks Entry: from the menu it opens only in a
    // "LOTREGISTER" company.
    add(Item(ma, "mnuItemMaster", "&Item Master")
            .Opens("frmItemMaster")
            .LotRegisterOnly()
            .FocusNew("txtName"));
    add(Item(ma, "mnuWashMaster", "&Job Type Master").Opens("frmStyleMaster"));
    // Both choices belong to the control array "cmd": index 0, the New button, is tried first and
    // index 10 after it.
    add(Item(ma, "mnuOpeningBalance", "&Opening Balance").Opens("frmOpenBalMaster").FocusNew("cmd", 10));
    // The three bill-wise opening balances share one window, and OpeningBillBook picks the book:
    // "Sales", "Purchase" or "GenPur".
    add(Item(ma, "mnuOpeningBalanceSaleBillWise", "Jobworks &Bill Wise Opening Balance ")
            .Opens("frmOpSalPurBillWisePendingEntry")
            .Set(&FP::OpeningBillBook, "Sales")
            .Fresh()
            .FocusNew("cmdGetPartyName"));
    add(Item(ma, "mnuOpeningBalancePurchaseBillWise", "&Purchase Bill Wise Opening Balance")
            .Opens("frmOpSalPurBillWisePendingEntry")
            .Set(&FP::OpeningBillBook, "Purchase")
            .Fresh()
            .FocusNew("cmdGetPartyName"));
    add(Item(ma, "mnuOpeningBalanceGenPurchaseBillWise", "&Gen Purchase Bill Wise Opening Balance")
            .Opens("frmOpSalPurBillWisePendingEntry")
            .Set(&FP::OpeningBillBook, "GenPur")
            .Fresh()
            .FocusNew("cmdGetPartyName"));
    add(Item(ma, "mnuOpeningMillsLotsMaster", "Opening &Mills Lots Master")
            .Opens("frmOpLotsWithJobworkMaster")
            .FocusNew("txtChallanNo"));
    add(Item(ma, "mnuOpeningMillsLotsMasterReport", "Opening Mills &Lots Master Report")
            .Opens("frmOpLotsWithJobworkMasterReport"));
    add(Item(ma, "mnuEmployeeMaster", "&Employee Master").Opens("frmEmployeeMaster").FocusNew("txtName"));
    add(Item(ma, "mnuFirmMaster", "&Firm Master").Opens("frmFirmMaster"));
    add(Item(ma, "mnuGroupSequenceMaster", "Group Se&quence Master").Opens("frmGroupSequenceMaster"));
    add(Item(ma, "mnuPrgCardMaster", "P&rogram Card Master").Opens("frmPrgCardMaster"));
    add(Item(ma, "mnuDesignCardMaster", "Design Car&d Master").Opens("frmDesignCardMaster"));
    add(Item(ma, "mnuItemwashGropu", "Item &Wash Group Master").Opens("frmDygIIFmt1ItemStyleMaster"));
    // Has no window behind it; it remains in the menu greyed, and its letter still counts as taken
    // among the entries of Masters.
    add(Item(ma, "mnuAccountItemRateMaster", "Part&y Wise Item Rate Master ").Unavailable());
    add(Item(ma, "mnuItemDeptWiseOpBal", "Item Department-Wi&se Opening Balance")
            .Opens("frmItemDeptWiseOpBal")
            .FocusNew("cmdGetItemName"));
    add(Item(ma, "mnuDepartmentMaster", "Depar&tment Master").Opens("frmDeptMaster"));
    add(Item(ma, "mnuInvoiceTaxInformationMaster", "In&voice / Tax Information Master").Unavailable());
    add(Item(ma, "mnuCompanyInformationMaster", "&Company Information Master").Unavailable());

    // Analysis
    const QString& an = MenuNames::Analysis;
    add(Menu(bar, "mnuAnalysis", "&Analysis"));
    const QString& os = MenuNames::OutStandingBillsReports;
    // The gating disables this sub-menu for Read access, so the reports in it are out of reach
    // then, as well as the entries that mark bills as cleared.
    add(Menu(an, "mnuAnalysisArray(100)", "&OutStanding Bills Reports"));
    const QString osSale = QStringLiteral("mnuOutStandingJobworkBill");
    add(Menu(os, "mnuOutStandingJobworkBill", "&Jobwork Bill"));
    // Needs both fields: ReportKind names the report and OutstandingBook the book. The purchase
    // and general purchase entries use the same window and report with another book.
    add(Item(osSale, "mnuOutStandingSalesReportsArray(50)", "OutStanding &Jobworks Reports")
            .Opens("frmOutStandingDueReports")
            .Set(&FP::ReportKind, "OutStandingDueAll")
            .Set(&FP::OutstandingBook, "Sales")
            .Fresh());
    add(Item(osSale, "mnuOutStandingSalesMonthly", "OutStanding Jobworks (&Monthly)")
            .Opens("frmOutStandingDueMonthlyReports")
            .Set(&FP::OutstandingBook, "Sales")
            .Fresh());
    // The value stays in OnLineMode after the window closes. Each entry that opens frmOnLineEdit
    // therefore sets the field itself, if only to empty it; a new one must do so too.
    add(Item(osSale, "mnuOutStandingSalesReportsArray(100)", "Mark OutStanding Jobworks As &Cleared")
            .Opens("frmMarkOutStandingAsCleared")
            .Set(&FP::OnLineMode, "MarkOutStdSalesAsCleared")
            .Fresh());
    const QString osPur = QStringLiteral("mnuOutStandingPurchase");
    add(Menu(os, "mnuOutStandingPurchase", "&Purchase"));
    add(Item(osPur, "mnuOutStandingPurchaseReportsArray(50)", "OutStanding &Purchase Reports")
            .Opens("frmOutStandingDueReports")
            .Set(&FP::ReportKind, "OutStandingDueAll")
            .Set(&FP::OutstandingBook, "Purchase")
            .Fresh());
    add(Item(osPur, "mnuOutStandingPurchaseMonthly", "OutStanding Purchase (&Monthly)")
            .Opens("frmOutStandingDueMonthlyReports")
            .Set(&FP::OutstandingBook, "Purchase")
            .Fresh());
    add(Item(osPur, "mnuOutStandingPurchaseReportsArray(100)", "Mark OutStanding Purchase As &Cleared")
            .Opens("frmMarkOutStandingAsCleared")
            .Set(&FP::OnLineMode, "MarkOutStdPurchaseAsCleared")
            .Fresh());
    const QString osGen = QStringLiteral("mnuOutStandingGeneralPurchase");
    add(Menu(os, "mnuOutStandingGeneralPurchase", "&General Purchase"));
    // The book is "GrPur" here, while the opening balances and the purchase entry use "GenPur" in
    // their own fields. The dispatcher compares these values as plain text, so the spellings are
    // not interchangeable.
    add(Item(osGen, "mnuOutStandingGeneralPurchaseReportsArray(50)", "&General PurchaseOutStanding Reports")
            .Opens("frmOutStandingDueReports")
            .Set(&FP::ReportKind, "OutStandingDueAll")
            .Set(&FP::OutstandingBook, "GrPur")
            .Fresh());
    add(Item(osGen, "mnuOutStandingGeneralPurchaseReportsArray(100)", "Mark OutStanding &Purchase As Cleared")
            .Opens("frmMarkOutStandingAsCleared")
            .Set(&FP::OnLineMode, "MarkOutStdGenPurchaseAsCleared")
            .Fresh());
    const QString graphs = QStringLiteral("mnuAnalysisArray(200)");
    add(Menu(an, "mnuAnalysisArray(200)", "Gra&phs"));
    const QString gSales = QStringLiteral("mnuGraphMonthlySalesAnalysis");
    add(Menu(graphs, "mnuGraphMonthlySalesAnalysis", "Monthly &Sales Analysis"));
    // The graphs open no window of the table: each entry runs an action registered under its own
    // control name and is disabled until that action exists.
    add(Item(gSales, "mnuGraphbarMonthlySalesAnalysis", "&Bar Chart")
            .Runs("mnuGraphbarMonthlySalesAnalysis"));
    add(Item(gSales, "mnuGraphpaiMonthlySalesAnalysis", "&Pie Chart")
            .Runs("mnuGraphpaiMonthlySalesAnalysis"));
    const QString gPur = QStringLiteral("mnuGraphMonthlyPurchaseAnalysis");
    add(Menu(graphs, "mnuGraphMonthlyPurchaseAnalysis", "Monthly &Purchase Analysis"));
    add(Item(gPur, "mnuGraphbarMonthlyPurchaseAnalysis", "&Bar Chart")
            .Runs("mnuGraphbarMonthlyPurchaseAnalysis"));
    add(Item(gPur, "mnuGraphpaiMonthlyPurchaseAnalysis", "&Pie Chart")
            .Runs("mnuGraphpaiMonthlyPurchaseAnalysis"));
    // The one entry whose window is stretched over the whole main area instead of being centred.
    add(Item(an, "mnuAnalysisArray(300)", "&Tree-View Account(As Ladger)")
            .Opens("frmAccountTreeView", Placement::FillFromTopLeft));
    add(Item(an, "mnuAnalysisArray(500)", "&Jobworks Sale Summary with Items Wise Reports")
            .Opens("frmSaleSummaryWithItemReport"));
    add(Item(an, "mnuAnalysisArray(600)", "P&urchase Summary with Items Wise Reports")
            .Opens("frmPurchaseSummaryWithItemReport"));
    add(Item(an, "mnuAnalysisArray(700)", "&Account Monthly Figure Reports")
            .Opens("frmAccountFiguresMonthlyReport"));
    add(Item(an, "mnuAnalysisArray(800)", "&Missing Sales Bill No.").Opens("frmMissingSalesBillNo"));
    // Without Fresh, an open window is kept only while ReportKind still holds this value. If Date
    // Wise Balance was opened in between, ReportKind is "DateWiseBalance", so choosing this entry
    // again closes the window and loads it anew.
    add(Item(an, "mnuAnalysisArray(900)", "Part&y Amount Selection Range")
            .Opens("frmAmountSelectionRangeReport")
            .Set(&FP::ReportKind, "AmountSelectionRange"));
    add(Item(an, "mnuAnalysisArray(1000)", "&Date Wise Balance")
            .Opens("frmDateWiseBalanceReport")
            .Set(&FP::ReportKind, "DateWiseBalance"));
    // Opens the editing window of Editing Entry in another mode and without an adjustment. The
    // spelling of the value must match what the window compares it with.
    add(Item(an, "mnuAnalysisArray(1100)", "&Reconcillation (Bank Book)")
            .Opens("frmOnLineEdit")
            .Set(&FP::OnLineMode, "Reconcillation")
            .Fresh());
    add(Item(an, "mnuAnalysisArray(1200)", "&Broker (Party Wise) Report").Opens("frmAgentWiseReport"));
    add(Item(an, "mnuAnalysisArray(1300)", "&Interest Reports")
            .Opens("frmInterestCalculationReports")
            .Set(&FP::ReportKind, "InterestCalculation"));
    add(Item(an, "mnuAnalysisArray(1400)", "&Check Trial Balance Difference").Unavailable());
    add(Item(an, "mnuItemDateWiseBalance", "Date &Wise Item Balance Stock")
            .Opens("frmItemDateWiseBalanceReport")
            .Set(&FP::ReportKind, "ItemDateWiseBalance"));
    // The item stock ledger has no other opener.
    add(Item(an, "mnuItemLedgerReports", "Items Stoc&k Report")
            .Opens("frmItemLedgerReports")
            .Set(&FP::ReportKind, "ItemLedgerReport"));
    // Own leaves the position to the window: PlaceWindow does nothing for it. LookupKind tells the
    // window what it is opened for.
    add(Item(an, "mnuCompanySetting", "Company &Setting")
            .Opens("frmHelp", Placement::Own)
            .Set(&FP::LookupKind, "Companysetting"));

    // Utilities
    const QString& ut = MenuNames::Utilities;
    add(Menu(bar, "mnuUtilities", "&Utilities"));
    add(Item(ut, "mnuSearchPanel", "Search Pa&nel").Key("F11").Opens("frmSearchPanel"));
    add(Item(ut, "mnuMultiBillPrinting", "Multi &Sale Bill Printing").Opens("frmMultiBillPrinting"));
    const QString merge = QStringLiteral("mnuMerge");
    add(Menu(ut, "mnuMerge", "&Merge"));
    // The window serves six entries, told apart by MergeKind. Fresh closes a merge left open, so a
    // choice never goes on with what was entered for an earlier one.
    add(Item(merge, "mnuMergeArray(2)", "Merge &Accounts")
            .Opens("frmMerge")
            .Set(&FP::MergeKind, "Accounts")
            .Fresh());
    add(Item(merge, "mnuMergeArray(3)", "Merge I&tems Groups")
            .Opens("frmMerge")
            .Set(&FP::MergeKind, "ItemsGroups")
            .Fresh());
    add(Item(merge, "mnuMergeArray(4)", "Merge &Items")
            .Opens("frmMerge")
            .Set(&FP::MergeKind, "Items")
            .Fresh());
    add(Item(merge, "mnuMergeGroups", "Merge &Groups")
            .Opens("frmMerge")
            .Set(&FP::MergeKind, "Groups")
            .Fresh());
    add(Item(merge, "mnuMergeSalePurchaseTax", "Merge Sale / &Purchase Tax")
            .Opens("frmMerge")
            .Set(&FP::MergeKind, "SalePurchaseTax")
            .Fresh());
    // Stands directly under Utilities and not in the Merge sub-menu, but uses the same window with
    // a MergeKind of its own.
    add(Item(ut, "mnuMergeLoomsBeamNo", "Change &Beam No.")
            .Opens("frmMerge")
            .Set(&FP::MergeKind, "LoomsBeamNo")
            .Fresh());
    add(Item(ut, "mnuCallOpeningBalancesFromLastYear", "&Call Opening Balances From Last Year")
            .Opens("frmCallOpeningBalFromLastYear"));
    add(Item(ut, "mnuYearEnd", "&Year End Processing").Opens("frmYearEnd"));
    // Has a control name like the other rows, so FindMenuItem can find it; its kind keeps the
    // dispatcher from running it.
    add(Separator(ut, "mnuSep2"));
    // The text is the name of a setting handed to ProgramLauncher, not the path of a program.
    // These two entries are enabled without a check that the setting is filled in.
    add(Item(ut, "mnuUtilitiesArray(500)", "C&alculator").Starts("CALCULATOR"));
    add(Item(ut, "mnuUtilitiesArray(550)", "Con&version").Starts("CONVERTER"));

    // About: an item of the menu bar itself; A is Analysis's.
    add(Item(bar, "mnuAbout", "A&bout").Opens("frmAbout", Placement::About));
    return t;
}

} // namespace

const std::vector<MenuItemDef>& MenuTable()
{
    // Built once and never changed afterwards, so references and pointers into the table stay
    // valid until the program ends.
    static const std::vector<MenuItemDef> table = Build();
    return table;
}

// Compares the name exactly, capitals included, and answers the first match, or nullptr when there
// is none; callers must test for that. The search runs through the list from the start, menus and
// separators included.
const MenuItemDef* FindMenuItem(const QString& control)
{
    for (const MenuItemDef& s : MenuTable())
        if (s.Control == control)
            return &s;
    return nullptr;
}
