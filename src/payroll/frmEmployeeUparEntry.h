#pragma once

#include "common/EntryFormMembers.h"
#include "common/ReportRunner.h"
#include "payroll/EmployeeUparEntry.h"

#include <QWidget>

class DatePicker;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Upar Entry": advances paid to employees and returned by them, one entry a record, with the
// employee's balance and the voucher print. The rules and writes are EmployeeUparEntry's.
class frmEmployeeUparEntry : public QWidget, public SerialEntryMembers<EmployeeUparEntry> {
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

    // The entry as the window shows it.
    EmployeeUparEntry Entry() const override;
    // The balance box from every entry of the shown employee.
    void GetBalanceUpar();
    // "&Voucher": the shown entry's voucher in the preview; nothing for an unsaved entry.
    void PrintVoucher();

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QStringList CheckRules() override;
    QStringList FailedGuards(const Value& key) override;
    void AfterSave() override;
    void AfterUpdate() override;
    QWidget* FirstField() override;
    void ShowReports() override;
};
