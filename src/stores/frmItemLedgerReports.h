#pragma once

#include "stores/ItemLedgerReportForm.h"

class QRadioButton;

// "Items Stock Report": each item's stock brought forward, its stock lines of a period and its
// closing stock valued at the purchase rate, with the lines (68.rpt) or without (71.rpt).
class frmItemLedgerReports : public ItemLedgerReportForm {
    Q_OBJECT
public:
    frmItemLedgerReports();

    QRadioButton* optDetailYes;
    QRadioButton* optDetailNo;
    QRadioButton* optItemWise;
    QRadioButton* optDateWise;
    QRadioButton* optNewPageYes;
    QRadioButton* optNewPageNo;
    QRadioButton* optGroupYes;
    QRadioButton* optGroupNo;

    // The From date is disabled for Date Wise without details or new pages (it is still used).
    void EnableDisableFromDate();

protected:
    QString ReportFile() const override;
};
