#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Each account's balance at the close of every day it moved in a period (report 32), for all
// accounts or the ones chosen in the multiple selection; a choice serves one report.
class frmDateWiseBalanceReport : public QWidget {
    Q_OBJECT
public:
    frmDateWiseBalanceReport();

    QLabel* lblTitle;
    QGroupBox* FrameSorting;
    QRadioButton* optAllParty;
    QPushButton* cmdSelectiveParty;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FrameOnline;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;

    bool ValidateReport();
    void Report();

private:
    void Validate(ReportRunner& r) const;
    void ChooseParties();
};
