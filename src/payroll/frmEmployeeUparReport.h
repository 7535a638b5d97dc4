#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QPushButton;
class QRadioButton;

// "Upar Reports": the employees' advances of a period, a ledger per employee (38) or its summary
// (39), for every employee or one; and the on-line grid of the period's entries.
class frmEmployeeUparReport : public QWidget {
    Q_OBJECT
public:
    frmEmployeeUparReport();

    DatePicker* dtFrom;
    DatePicker* dtTo;
    QRadioButton *optEmployeeWise, *optDateWise;
    DataCombo* dbcCombo1;
    QRadioButton *optDetailed, *optSummary;
    QPushButton* cmdReport;
    QPushButton* cmdOnline;
    QPushButton* cmdExit;
    ReportRunner CrystalReport1;

    // The rules of both buttons; Date Wise is refused for the Reports button only.
    bool ValidateReport(bool forReports);
    QString SubHeader() const;
    void Report();
    void OnLineEditing();
};
