/*
 * Sets the shared machine reports form to the Issue kind, under this window's name and title.
 */
#include "stores/frmItemIssueMachineReports.h"

frmItemIssueMachineReports::frmItemIssueMachineReports()
    : MachineReportsForm({ "frmItemIssueMachineReports", QStringLiteral("Item Issue to Machine Reports"),
        MachineMovement::Kind::Issue })
{
}
