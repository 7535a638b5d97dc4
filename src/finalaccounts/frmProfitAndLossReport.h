#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The net profit or loss as on a date, following the date as it changes, and the trading or the
// profit and loss account of that date printed two-sided (portrait 135/137, landscape 87/88).
class frmProfitAndLossReport : public QWidget {
    Q_OBJECT
public:
    frmProfitAndLossReport();

    QGroupBox* FrameProfitLoss;
    QLabel* lblProfitLossAmt;
    QLineEdit* txtNetProfitLoss;
    QGroupBox* FrameDetailed;
    DatePicker* dtTo;
    QGroupBox* FrameTFormat;
    QRadioButton *optTrading, *optProfitLoss;
    QGroupBox* FramePageType;
    QRadioButton *optTFormatNo, *optTFormatYes; // Portrait, Landscape
    QPushButton *cmdReport, *cmdExit;

    ReportRunner Runner;

    // The label and amount from the last trial balance.
    void GetNetProfitLoss();
    void GPAmtAndPercentage();
    bool ValidateReport();
    void GetSubHeaderMain();
    void GetSubHeader();
    // The Reports button.
    void Report();

private:
    // The trial balance as on the date and the net result shown from it.
    void AsOnChanged();
    void Validate(ReportRunner& r) const;
};
