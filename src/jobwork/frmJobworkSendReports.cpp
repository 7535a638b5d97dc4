/*
 * Opens the shared register window on the job-work send register, under its own object name.
 */
#include "jobwork/frmJobworkSendReports.h"

frmJobworkSendReports::frmJobworkSendReports()
    : JobworkRegisterWindow(JobworkEntryReports::SendRegister())
{
    setObjectName(QStringLiteral("frmJobworkSendReports"));
}
