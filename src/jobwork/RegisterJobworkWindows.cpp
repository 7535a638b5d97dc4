#include "jobwork/RegisterJobworkWindows.h"

#include "jobwork/frmLotIssueEntry.h"
#include "jobwork/frmLotReceiveEntry.h"
#include "platform/Forms.h"

void RegisterJobworkWindows()
{
    Forms::RegisterFactory(
        QStringLiteral("frmLotIssueEntry"), [] { return &Forms::Get<frmLotIssueEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmLotReceiveEntry"), [] { return &Forms::Get<frmLotReceiveEntry>(); });
}
