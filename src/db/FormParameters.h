#pragma once

#include <QString>
#include <QStringList>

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
    // Print options.
    QString PrintFirmCode;
    QString PrintAfterSave;
    int BillCopies = 0;
};

// What the multiple selection dialog returns: SelectedItems is used from element 1.
struct SelectionResults {
    QStringList SelectedItems { QString() };
    int SelectedItemCount = 0;
    QString SelectionMode; // "Selected" or "NotSelected"
    QStringList SelectedItems2 { QString() };
    int SelectedItemCount2 = 0;
    QString SelectionMode2;
};
