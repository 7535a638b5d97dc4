#pragma once

#include "stores/MachineReportsForm.h"

// The items returned from machines in a period.
class frmItemReturnMachineReports : public MachineReportsForm {
    Q_OBJECT
public:
    frmItemReturnMachineReports();
};
