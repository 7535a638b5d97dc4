#pragma once

#include "books/SummaryReportForm.h"

// The lines of the job-work bills of a period for all or chosen parties and items, by invoice
// date, invoice number, party or item (report files 110, 112 and 111).
class frmSaleSummaryWithItemReport : public SummaryReportForm {
    Q_OBJECT
public:
    frmSaleSummaryWithItemReport();
};
