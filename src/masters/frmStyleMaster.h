#pragma once

#include "masters/CodeNameMasterForm.h"

// "Job Type Master": the kinds of processing work the house charges for, each with a job-work
// rate and an employee rate. Rate masters, dispatch lines, lot receive lines and job-work send
// lines name a job type by its code, so a job type in use stays.
class frmStyleMaster : public CodeNameMasterForm {
    Q_OBJECT
public:
    frmStyleMaster();

    QLineEdit* txtJobRate;
    QLineEdit* txtEmployeeRate;
};
