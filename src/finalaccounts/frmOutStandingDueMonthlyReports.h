#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The open balance of each party of the sale or the purchase book (OutstandingBook when the
// window opens) spread over the twelve months up to the bill date's month and an older column.
// Reports fills the outstanding table and the monthly table, each under its in-use flag, and
// previews report file 85.
class frmOutStandingDueMonthlyReports : public QWidget {
    Q_OBJECT
public:
    frmOutStandingDueMonthlyReports();

    QLabel* lblTitle;
    QGroupBox* FrameSelection;
    QRadioButton *optOutStanding, *optDue;
    DatePicker* dtDueAsOn;
    QGroupBox* FrameDate;
    DatePicker *dtTo, *dtAsOn;
    QLabel* lblAsOn;
    QGroupBox* FrameSorting;
    QRadioButton* optNameWise;
    QPushButton* cmdSelectiveParty;
    QGroupBox* FrameOnline;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;
    QString SelectiveFlag;

    bool Sales() const { return sales_; }
    bool ValidateReport();
    void Report();

private:
    void BuildLayout();
    void ChooseParties();

    bool sales_;
};
