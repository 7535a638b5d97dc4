#pragma once

#include "lotregister/LotRegisterReportForm.h"

// "Lot Issue Receive Register": the lots issued to processors and received back, in the lot
// register's columns, over qry_LotIssueReceiveRegisterReport and report files 186 to 190.
class frmLotIssueReceiveRegister : public LotRegisterReportForm {
    Q_OBJECT
public:
    frmLotIssueReceiveRegister();
};
