#pragma once

#include "masters/CodeNameMasterForm.h"

// "Department Master": the departments whose opening stock of items is entered.
class frmDeptMaster : public CodeNameMasterForm {
    Q_OBJECT
public:
    frmDeptMaster();
};
