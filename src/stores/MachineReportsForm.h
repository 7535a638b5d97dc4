#pragma once

#include "common/ReportRunner.h"
#include "stores/MachineReports.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QPushButton;
class QRadioButton;

// The items issued to or returned from machines in a period, date-wise or item-wise, detailed or
// in summary, for every item or one. The issue and return reports are this window with their own
// caption and query; the report files read the query themselves: nothing is claimed or filled.
class MachineReportsForm : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        const char* Name;
        QString Caption;
        MachineMovement::Kind Kind;
    };

    DatePicker* dtFrom;
    DatePicker* dtTo;
    QRadioButton* optChallanDateWise;
    QRadioButton* optItemWise;
    DataCombo* dbcCombo1;
    QRadioButton* optDetailed;
    QRadioButton* optSummary;
    QPushButton* cmdReport;
    QPushButton* cmdExit;

    ReportRunner CrystalReport1;

    bool ValidateReport();
    // The sub-header into formula 1.
    void GetSubHeader();
    // The Reports button.
    void Report();

protected:
    explicit MachineReportsForm(Setup setup);

private:
    MachineReports::Sorting Sorting() const;
    MachineReports::Type Type() const;
    // The distinct item names of the query into the combo's list.
    void FillParticularList();

    Setup setup_;
};
