#pragma once

#include "common/MasterFormHost.h"
#include "payroll/WorkerEfficiancyEntry.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class MasterFormProtocol;
class QLineEdit;
class QPushButton;

// "Worker Efficiancy Entry": one worker's production for a day, one entry a record. The rules
// and writes are WorkerEfficiancyEntry's.
class frmWorkerEfficiancyEntry : public QWidget, public MasterFormHost {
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
    QString Tag;

    MasterFormProtocol& Protocol() { return *protocol_; }
    // The entry as the window shows it.
    WorkerEfficiancyEntry Entry() const;
    // The on-line grid's finder: an empty tag closes the window, an unknown serial gives a new
    // entry, a known one is shown.
    void FindRecord(const QString& tag);

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    QWidget* FirstField() override;
    void ShowReports() override;

private:
    MasterFormProtocol* protocol_ = nullptr;
};
