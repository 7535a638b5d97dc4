#pragma once

#include "common/TableMasterForm.h"

class QFrame;
class QLineEdit;
class QPushButton;

// "Main Group Master": the main groups above the account groups, with typed codes, and the
// repair that rebuilds them from the groups.
class frmMainGroupMaster : public TableMasterForm {
    Q_OBJECT
public:
    frmMainGroupMaster();

    QLineEdit* txtCode;
    QLineEdit* txtName;
    // The small frame at the top-left corner: "QUDL" typed as the name turns it red, and a click
    // on it rebuilds the main groups from the groups.
    QFrame* fraRepair;

    std::array<QPushButton*, 12>& cmd() { return protocol_->cmd; }

    bool RepairArmed() const { return armed_; }
    // The repair: asked first, a backup offered, done in one transaction, then the window closes.
    void RebuildMainGroups();
    // After a save: the main group copied into the other companies of the same year.
    virtual void CopyGroupNameToAllCompany();

    // TableMasterForm
    void AfterSave() override;
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool armed_ = false;
};
