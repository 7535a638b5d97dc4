#pragma once

#include "common/TableMasterForm.h"

class QLineEdit;

// The item groups into which items fall; reached through the New button of the group lookups.
// Every new group is also handed to the copying into the companies of the same year.
class frmItemGroupMaster : public TableMasterForm {
    Q_OBJECT
public:
    frmItemGroupMaster();

    QLineEdit* txtCode;
    QLineEdit* txtName;

    void CopyItemGroupToAllCompany();

    void AfterSave() override;
    void ShowReports() override;
};
