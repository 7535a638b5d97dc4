#pragma once

#include "stores/MachineMovementEntryForm.h"

// The items coming back from machines, one record each.
class frmItemReturnMachine : public MachineMovementEntryForm {
    Q_OBJECT
public:
    frmItemReturnMachine();
};
