#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The trial balance of a period, for every account or one group and/or main group: one line per
// account (portrait, 114) or two-sided with debit balances left and credit balances right
// (landscape, 115).
class frmTrialBalanceReport : public QWidget {
    Q_OBJECT
public:
    frmTrialBalanceReport();

    QLabel* lblTitle;
    QGroupBox* FrameMainGroup;
    DataCombo* dbcCombo2; // main group
    QGroupBox* FrameGroup;
    DataCombo* dbcCombo1; // group
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FramePageType;
    QRadioButton *optTFormatNo, *optTFormatYes; // Portrait, Landscape
    QGroupBox* FrameDisplay;
    QRadioButton *OptNotClear, *OptAll;
    QPushButton *cmdReport, *cmdExit;

    ReportRunner Runner;

    void FillMainGroupList();
    void FillGroupList();
    bool ValidateReport();
    void Filltbl_TempTFormatTrialBalanceUpto();
    void GetSubHeaderMain();
    void GetSubHeader();
    // The Reports button.
    void Report();

private:
    void Validate(ReportRunner& r) const;
    void MainGroupLeft();
};
