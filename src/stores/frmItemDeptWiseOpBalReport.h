#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

// "Dept. Item Wise Op. Bal.Report": the department-wise opening quantities for every item or
// one and every department or one, and the entries to open from the editing entry's list.
class frmItemDeptWiseOpBalReport : public QWidget {
    Q_OBJECT
public:
    frmItemDeptWiseOpBalReport();

    QLineEdit* txtItemCode;
    QLineEdit* txtItemName;
    QPushButton* cmdSelectItem;
    QPushButton* cmdClearItem;
    QLineEdit* txtDeptCode;
    QLineEdit* txtDeptName;
    QPushButton* cmdSelectDept;
    QPushButton* cmdClearDept;
    QPushButton* cmdReport;
    QPushButton* cmdExit;
    QPushButton* cmdOnline;

    ReportRunner CrystalReport1;

    // Formula 1, the sub-header of the chosen codes.
    void GetSubHeader();
    // The Reports button.
    void Report();
};
