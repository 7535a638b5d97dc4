#pragma once

#include "common/LineColumns.h"
#include "common/MasterFormHost.h"
#include "payroll/AttendanceVoucher.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class ItemDetailsPanel;
class MasterFormProtocol;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Attendance Entry": one date's attendance as a voucher, a line per employee and shift. The
// rules and writes are AttendanceVoucher's.
class frmAttendanceEntry : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmAttendanceEntry();
    ~frmAttendanceEntry() override;

    QLineEdit* txtSrNo;
    DatePicker* dtAttenDt;
    QLineEdit* txtEmployeeCode;
    QLineEdit* txtEmployeeName;
    QPushButton* cmdGetEmployeeName;
    QLineEdit* txtDays;
    QComboBox* cboShift;
    QLineEdit* txtRemarks;
    QPushButton* cmdRemarks;
    QLineEdit* txtRate;
    QLineEdit* txtAmt;
    FlexGrid* MSHFlexGrid1;
    ItemDetailsPanel* Lines;

    MasterFormProtocol& Protocol() { return *protocol_; }
    AttendanceVoucher Entry() const;
    std::vector<AttendanceVoucher::Line> GridLines() const;
    // The line grid's columns: what each shows and which field of a line it holds.
    static const LineTable<AttendanceVoucher::Line>& LineGrid();
    // Search: the voucher of a typed date.
    void SearchByDate();

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    const DocumentStamp* ShownStamp() const override { return &shown_; }
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    void AfterUpdate() override;
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout(QWidget* buttons, QWidget* lineButtons);
    void ResetBoxes(const QString& numbers);

    MasterFormProtocol* protocol_ = nullptr;
    // The shown voucher's stored rows, as loaded or last written.
    DocumentStamp shown_;
};
