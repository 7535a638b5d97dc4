#pragma once

#include "stores/ItemLedgerReportForm.h"

// "Date Wise Item Balance Report ": each item's stock lines of a period with the running stock
// and the stock at the end of each day.
class frmItemDateWiseBalanceReport : public ItemLedgerReportForm {
    Q_OBJECT
public:
    frmItemDateWiseBalanceReport();
};
