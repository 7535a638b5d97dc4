#pragma once

#include "stores/MachineMovementEntryForm.h"

// The items handed out to machines, one record each.
class frmItemIssueMachine : public MachineMovementEntryForm {
    Q_OBJECT
public:
    frmItemIssueMachine();
};
