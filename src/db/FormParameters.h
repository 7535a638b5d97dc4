#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

// Values a caller sets just before it shows a multi-purpose window; the window reads its kind
// when it loads and again in its later operations.
struct FormParameters {
    QString LookupKind;
    QString ReportKind;
    QString CashBankBook; // "CashReceipts", "CashPayments", "SlipBook", "ChequeBook"
    QString SaleEntryKind; // "Credit", "Cash", "ReturnSales"
    QString PurchaseEntryKind; // "Pur", "GenPur", "ReturnPurchase"
    QString PurchaseCashOrCredit;
    QString PurchaseSummaryKind;
    QString OutstandingBook;
    QString OpeningBillBook;
    QString OnLineMode;
    QString MergeKind;
    QString MergeSide;
    // Drill-down: the window was opened from the search panel, an on-line report or the tree.
    QString OpenedFromSearchPanel;
    QString OpenedFromOnLineReport;
    QString OpenedFromTreeView;
    // Print options. PrintFirmCode: the firm whose letterhead the next bill, challan or lot
    // issue print takes (0 = the company's own); the print sets it back to 0.
    int64_t PrintFirmCode = 0;
    // The sale bill entry's hand-off to the invoice print: "Yes" (exactly) prints straight to
    // the printer instead of previewing, BillCopies is the copies text as the user typed it
    // (its leading number counts). The print empties both.
    QString PrintAfterSave;
    QString BillCopies;
    // "YES" once the sale bill entry has opened the invoice print: closing the entry unloads it.
    QString InvoiceFromSaleEntry;
    // A selection formula over {qry_Invoice...} for the multiple invoice print; it empties it.
    QString MultiInvoiceSelection;
    // The bill number typed into the sale bill entry's search box.
    QString SearchInput;
};

// What the multiple selection dialog returns: SelectedItems is used from element 1.
struct SelectionResults {
    QStringList SelectedItems { QString() };
    int SelectedItemCount = 0;
    QString SelectionMode; // "Selected" or "NotSelected"
    QStringList SelectedItems2 { QString() };
    int SelectedItemCount2 = 0;
    QString SelectionMode2;
    // The window whose multiple selection made each set. Report windows read a set only when
    // they made it themselves, so a choice left by another window (or by one closed unprinted)
    // never narrows their report.
    QPointer<const QObject> MadeBy;
    QPointer<const QObject> MadeBy2;
};
