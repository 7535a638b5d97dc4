#pragma once

#include "stores/MachineReportsForm.h"

// The items issued to machines in a period.
class frmItemIssueMachineReports : public MachineReportsForm {
    Q_OBJECT
public:
    frmItemIssueMachineReports();
};
