#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Simple interest at a typed yearly rate on the day-end balances of every account or of the
// chosen ones over a period (report 52); a choice serves one report.
class frmInterestCalculationReports : public QWidget {
    Q_OBJECT
public:
    frmInterestCalculationReports();

    QLabel* lblTitle;
    QGroupBox* FrameValue;
    QLineEdit* txtInterestPer;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FrameSorting;
    QRadioButton* optAllParty;
    QPushButton* cmdSelectiveParty;
    QGroupBox* FrameOnline;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;

    // The rate as the box's text reads as a number (0 when it does not).
    double Rate() const;
    bool ValidateReport();
    void Report();

private:
    void Validate(ReportRunner& r) const;
    void ChooseParties();
};
