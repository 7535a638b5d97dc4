#pragma once

#include "books/SummaryReportForm.h"

// The purchase or general purchase bills of a period (PurchaseSummaryKind when the window opens:
// "PUR" or "GPR"), one line each, for all or chosen parties and one book or every one, by invoice
// date, invoice number or party (report files 89 and 90).
class frmPurchaseSummaryReport : public SummaryReportForm {
    Q_OBJECT
public:
    frmPurchaseSummaryReport();
};
