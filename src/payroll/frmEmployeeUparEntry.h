#pragma once

#include "common/MasterFormHost.h"
#include "common/ReportRunner.h"
#include "payroll/EmployeeUparEntry.h"

#include <QWidget>

class DatePicker;
class MasterFormProtocol;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Upar Entry": advances paid to employees and returned by them, one entry a record, with the
// employee's balance and the voucher print. The rules and writes are EmployeeUparEntry's.
class frmEmployeeUparEntry : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmEmployeeUparEntry();

    QLineEdit* txtSrNo;
    DatePicker* dtUparDt;
    QLineEdit* txtEmployeeCode;
    QLineEdit* txtEmployeeName;
    QPushButton* cmdGetEmployeeName;
    QLineEdit* txtPaidAmt;
    QLineEdit* txtRecdAmt;
    QPlainTextEdit* txtRemarks;
    QPushButton* cmdRemarks;
    QLineEdit* txtBalanceUpar;
    QPushButton* cmdVoucher;
    ReportRunner CrystalReport1;
    QString Tag;

    MasterFormProtocol& Protocol() { return *protocol_; }
    // The entry as the window shows it.
    EmployeeUparEntry Entry() const;
    // The balance box from every entry of the shown employee.
    void GetBalanceUpar();
    // The on-line grid's finder: an empty tag closes the window, an unknown serial gives a new
    // entry, a known one is shown.
    void FindRecord(const QString& tag);
    // "&Voucher": the shown entry's voucher in the preview; nothing for an unsaved entry.
    void PrintVoucher();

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
    void AfterSave() override;
    void AfterUpdate() override;
    QWidget* FirstField() override;
    void ShowReports() override;

private:
    MasterFormProtocol* protocol_ = nullptr;
};
