#pragma once

#include "common/MasterFormHost.h"
#include "stores/MachineMovement.h"

#include <QWidget>

class DatePicker;
class MasterFormProtocol;
class QLineEdit;
class QPushButton;

// The entry of items issued to or returned from machines, one movement a record: date, machine
// number, item from the lookup, pieces, quantity and remarks. The issue and return windows are
// this window with their own caption, date label, table, lookup kind and report window; the
// rules and writes are MachineMovement's.
class MachineMovementEntryForm : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    // What tells the twins apart.
    struct Setup {
        const char* Name;
        QString Caption; // also the title of the window's error boxes
        QString DateLabel;
        MachineMovement::Kind Kind;
        QString LookupKind;
        QString ReportsWindow;
    };

    QLineEdit* txtSrNo;
    DatePicker* dtDate;
    QLineEdit* txtMachine;
    QLineEdit* txtItmName;
    QPushButton* cmdGetItemName;
    QLineEdit* txtItmCode;
    QLineEdit* txtPcs;
    QLineEdit* txtQty;
    QLineEdit* txtRemarks;
    QPushButton* cmdInvoice;

    MasterFormProtocol& Protocol() { return *protocol_; }
    const Setup& Twin() const { return setup_; }
    // The record as the window shows it.
    MachineMovement Movement() const;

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
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    explicit MachineMovementEntryForm(Setup setup);

private:
    void BuildLayout(QWidget* buttons);

    Setup setup_;
    MasterFormProtocol* protocol_ = nullptr;
    // The shown row's stored rows, as loaded or last written.
    DocumentStamp shown_;
};
