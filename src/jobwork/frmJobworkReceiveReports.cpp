/*
 * Names the window and gives the shared register window its receive register.
 */
#include "jobwork/frmJobworkReceiveReports.h"

frmJobworkReceiveReports::frmJobworkReceiveReports()
    : JobworkRegisterWindow(JobworkEntryReports::ReceiveRegister())
{
    setObjectName(QStringLiteral("frmJobworkReceiveReports"));
}
