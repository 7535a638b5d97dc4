#pragma once

#include "common/TableMasterForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Item - Wash Master": the job-work rate of one job type done on one item, one row per pair.
// Item and job type are chosen through the lookup list; the rate is the only box typed into.
class frmDygIIFmt1ItemStyleMaster : public TableMasterForm {
    Q_OBJECT
public:
    frmDygIIFmt1ItemStyleMaster();

    QLabel* lblTitle;
    QLineEdit* txtSrNo;
    QLineEdit* txtItemCode;
    QLineEdit* txtItemName;
    QPushButton* cmdGetItemName;
    QLineEdit* txtStyleCode;
    QLineEdit* txtStyleName;
    QPushButton* cmdGetStyleName;
    QLineEdit* txtSaleRate;

    // MasterFormHost
    void ClearForNew() override;
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    void ExtraRules(QStringList& failed) override;
    void RowShown(const FieldValues& row) override;
};
