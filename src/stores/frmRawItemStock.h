#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DataCombo;
class QPushButton;
class QRadioButton;

// "Raw Item Stock": the stock of every item, or of one, detailed or in summary; items whose
// stock is 0 are left out. The report files read qry_RawItemStock themselves.
class frmRawItemStock : public QWidget {
    Q_OBJECT
public:
    frmRawItemStock();

    QRadioButton* optDetailed;
    QRadioButton* optSummary;
    DataCombo* dbcCombo1;
    QPushButton* cmdReport;
    QPushButton* cmdExit;

    ReportRunner CrystalReport1;

    // Formula 1, the sub-header.
    void GetSubHeader();
    // The Reports button.
    void Report();
};
