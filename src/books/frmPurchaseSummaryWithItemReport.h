#pragma once

#include "books/SummaryReportForm.h"

// The lines of the purchase bills (general purchases never) of a period for all or chosen parties
// and items, by invoice date, invoice number, party or item (report files 91, 93 and 92).
class frmPurchaseSummaryWithItemReport : public SummaryReportForm {
    Q_OBJECT
public:
    frmPurchaseSummaryWithItemReport();
};
