#pragma once

#include "common/ReportRunner.h"
#include "payroll/WorkerEfficiancyReports.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QPushButton;
class QRadioButton;
class UparDateFrame;

// "Worker Efficiancy Reports": the worker efficiency entries of a production period, in detail
// (173) or summary (174), for every entry or one worker, machine or shift, each worker's first
// line carrying the advance balance; and the on-line grid of the period's entries.
class frmWorkerEfficiancyReports : public QWidget {
    Q_OBJECT
public:
    frmWorkerEfficiancyReports();

    DatePicker* dtFrom;
    DatePicker* dtTo;
    QRadioButton* optAllParticularWorker;
    QRadioButton* optAllParticularMachineNo;
    QRadioButton* optAllParticularShift;
    DataCombo* dbcCombo1;
    QRadioButton *optDetail, *optSummary;
    UparDateFrame* upar;
    QPushButton* cmdOnline;
    QPushButton* cmdReport;
    QPushButton* cmdExit;
    ReportRunner CrystalReport1;

    WorkerEfficiancyReports::Particular Particular() const;
    bool ValidateReport();
    void Report();
    void OnLineEditing();

private:
    // The combo emptied, its list the chosen particular's values.
    void FillParticularList();
};
