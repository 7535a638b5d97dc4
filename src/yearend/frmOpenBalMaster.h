#pragma once

#include "common/MasterFormHost.h"
#include "common/MasterFormProtocol.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

// "Opening Balance Master": walks the accounts above code 0 and changes only their opening
// balance, as an amount and a Debit/Credit side. Accounts are added and removed in the account
// master, so New, Save, Delete and Refresh stay disabled.
class frmOpenBalMaster : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmOpenBalMaster();

    QLabel* lblTitle;
    QLineEdit *txtAccCode, *txtAccName, *txtGrpCode, *txtGrpName, *txtOpAmt;
    // 1 "&Debit", 0 "&Credit".
    std::array<QRadioButton*, 2> optCategory {};
    QString Tag;

    MasterFormProtocol& Protocol() { return *protocol_; }
    // The lookup dialog's choice.
    void FindRecord(const QString& tag) { protocol_->FindRecord(tag); }
    // False when the load found no account: the user was told, and the window is to close.
    bool HasAccounts() const { return hasAccounts_; }

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value&) override { }
    QStringList CheckRules() override;
    QWidget* FieldOfRule(const QString& message) override;
    Value WriteNew(const Database&) override { return {}; }
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database&, const Value&) override { }
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    MasterFormProtocol* protocol_;
    bool hasAccounts_ = false;
};
