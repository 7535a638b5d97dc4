/*
 * Supplies the shared machine movement entry form with the names, captions and Issue kind of this
 * window.
 */
#include "stores/frmItemIssueMachine.h"

frmItemIssueMachine::frmItemIssueMachine()
    : MachineMovementEntryForm({ "frmItemIssueMachine", QStringLiteral("Item Issue to Machine"),
        QStringLiteral("Date :"), MachineMovement::Kind::Issue, QStringLiteral("ItemIssueMachineItem"),
        QStringLiteral("frmItemIssueMachineReports") })
{
}
