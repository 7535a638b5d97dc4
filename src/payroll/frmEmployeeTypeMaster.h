#pragma once

#include "masters/CodeNameMasterForm.h"

// "Employee Type Master": the kinds of employee. Opened from the type lookup's New.
class frmEmployeeTypeMaster : public CodeNameMasterForm {
    Q_OBJECT
public:
    frmEmployeeTypeMaster();
};
