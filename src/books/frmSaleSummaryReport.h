#pragma once

#include "books/SummaryReportForm.h"

// The job-work bills of a period, one line each, for all or chosen parties and one book or
// every one, by invoice date, invoice number or party (report files 108 and 109).
class frmSaleSummaryReport : public SummaryReportForm {
    Q_OBJECT
public:
    frmSaleSummaryReport();
};
