#include "jobwork/RegisterJobworkWindows.h"

#include "jobwork/frmLotIssueEntry.h"
#include "platform/Forms.h"

void RegisterJobworkWindows()
{
    Forms::RegisterFactory(
        QStringLiteral("frmLotIssueEntry"), [] { return &Forms::Get<frmLotIssueEntry>(); });
}
