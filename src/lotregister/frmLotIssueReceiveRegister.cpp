/*
 * Passes the issue and receive definition to the shared register form.
 */
#include "lotregister/frmLotIssueReceiveRegister.h"

frmLotIssueReceiveRegister::frmLotIssueReceiveRegister()
    : LotRegisterReportForm(LotRegisterReport::IssueReceive())
{
}
