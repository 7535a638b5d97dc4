#pragma once

#include "common/TableMasterForm.h"
#include "masters/CodeNameMasters.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The window of a code-and-name master: the code box (shown, never typed) and the name box, any
// further fields of the member, and the command array in the frames "Entries", "Preview",
// "Reports", "Search" and "Exit". Each member is this window with its own values.
class CodeNameMasterForm : public TableMasterForm {
    Q_OBJECT
public:
    QLineEdit* txtCode;
    QLineEdit* txtName;
    QLabel* lblTitle = nullptr; // the member's heading, when it has one

    std::array<QPushButton*, 12>& cmd() { return protocol_->cmd; }
    const CodeNameMasterDef& Definition() const { return def_; }

    // TableMasterForm
    void ShowReports() override;
    QStringList FailedGuards(const Value& key) override;

protected:
    explicit CodeNameMasterForm(const CodeNameMasterDef& def);
    // Builds the window: `more` binds the member's further fields, which it has placed in
    // `fields` from row 2 on; they follow the name in the Enter order.
    void Build(std::vector<FieldBinding> more = {});
    QGridLayout* fields;

private:
    const CodeNameMasterDef& def_;
};
