#pragma once

#include "common/TableMasterForm.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Group Master": account groups with typed codes, their statement category and main group.
class frmGroupMaster : public TableMasterForm {
    Q_OBJECT
public:
    frmGroupMaster();

    QLineEdit* txtCode;
    QLineEdit* txtName;
    QGroupBox* fraCategory;
    std::array<QRadioButton*, 3> optCategory {};
    QLineEdit* txtMainGroupCode;
    QLineEdit* txtMainGroupName;
    QPushButton* cmdMainGroup; // "..."

    std::array<QPushButton*, 12>& cmd() { return protocol_->cmd; }

    // The editing-entry grid of groups asks for one group: shown and brought to the front.
    void OnlineEdit(const QString& code);
    // After a save: the group copied into the other companies of the same year.
    virtual void CopyGroupNameToAllCompany();

    // TableMasterForm
    void ClearForNew() override;
    void AfterSave() override;
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    void AfterWriteNew(const Database& db, const Value& key) override;
    void RowShown(const FieldValues& row) override;
};
