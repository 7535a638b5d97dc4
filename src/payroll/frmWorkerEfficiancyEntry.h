#pragma once

#include "common/EntryFormMembers.h"
#include "payroll/WorkerEfficiancyEntry.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QLineEdit;
class QPushButton;

// "Worker Efficiancy Entry": one worker's production for a day, one entry a record. The rules
// and writes are WorkerEfficiancyEntry's.
class frmWorkerEfficiancyEntry : public QWidget, public SerialEntryMembers<WorkerEfficiancyEntry> {
    Q_OBJECT
public:
    frmWorkerEfficiancyEntry();

    QLineEdit* txtSrNo;
    DatePicker* dtAttenDt;
    QLineEdit* txtMachineName;
    QLineEdit* txtEmployeeCode;
    QLineEdit* txtEmployeeName;
    QPushButton* cmdGetEmployeeName;
    DataCombo* cboShift;
    QLineEdit* txtMtrs;
    QLineEdit* txtAmt;
    QLineEdit* txtBonus;
    QLineEdit* txtRemarks;

    // The entry as the window shows it.
    WorkerEfficiancyEntry Entry() const override;

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QStringList CheckRules() override;
    // The entry stays as typed after an update.
    void AfterUpdate() override { }
    QWidget* FirstField() override;
    void ShowReports() override;
};
