/*
 * Supplies the shared machine movement entry form with the names, captions and Return kind of this
 * window.
 */
#include "stores/frmItemReturnMachine.h"

frmItemReturnMachine::frmItemReturnMachine()
    : MachineMovementEntryForm({ "frmItemReturnMachine", QStringLiteral("Item Return From Machine"),
        QStringLiteral("Return Date :"), MachineMovement::Kind::Return,
        QStringLiteral("ItemReturnMachineItem"), QStringLiteral("frmItemReturnMachineReports") })
{
}
