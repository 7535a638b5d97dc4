#pragma once

#include "common/ReportRunner.h"
#include "payroll/AttendanceSalaryFill.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QPushButton;
class QRadioButton;
class UparDateFrame;

// "Attendance Salary Reports": the wages of a period from the attendance lines, each employee's
// advance balance carried once, as a detailed report (25), a summary (27), a salary register
// (26) or salary vouchers (28), for every employee or one type or employee.
class frmAttendanceSalaryReport : public QWidget {
    Q_OBJECT
public:
    frmAttendanceSalaryReport();

    DatePicker* dtFrom;
    DatePicker* dtTo;
    UparDateFrame* upar;
    DataCombo* dbcEmpTYpe;
    DataCombo* dbcCombo1;
    QRadioButton *optDetailed, *optSummary;
    QPushButton* cmdOnline;
    QPushButton* cmdReport;
    QPushButton* cmdExit;
    ReportRunner CrystalReport1;

    bool ValidateReport();
    QString GetSubHeader() const;
    void Report();
    // Detailed, or the summary, register or voucher as the two questions choose.
    AttendanceSalaryFill::Kind ChooseReport() const;
};
