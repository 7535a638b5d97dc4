/*
 * Sets the shared machine reports form to the Return kind, under this window's name and title.
 */
#include "stores/frmItemReturnMachineReports.h"

frmItemReturnMachineReports::frmItemReturnMachineReports()
    : MachineReportsForm({ "frmItemReturnMachineReports", QStringLiteral("Item Return From Machine Reports"),
        MachineMovement::Kind::Return })
{
}
