#include "jobwork/RegisterJobworkWindows.h"

#include "jobwork/frmJobworkReceiveEntry.h"
#include "jobwork/frmJobworkSendChallanPrint.h"
#include "jobwork/frmJobworkSendEntry.h"
#include "jobwork/frmLotIssueEntry.h"
#include "jobwork/frmLotReceiveEntry.h"
#include "jobwork/frmPrgCardMaster.h"
#include "platform/Forms.h"

void RegisterJobworkWindows()
{
    Forms::RegisterFactory(
        QStringLiteral("frmLotIssueEntry"), [] { return &Forms::Get<frmLotIssueEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmLotReceiveEntry"), [] { return &Forms::Get<frmLotReceiveEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmJobworkSendEntry"), [] { return &Forms::Get<frmJobworkSendEntry>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmJobworkReceiveEntry"), [] { return &Forms::Get<frmJobworkReceiveEntry>(); });
    Forms::RegisterFactory(QStringLiteral("frmJobworkSendChallanPrint"),
        [] { return &Forms::Get<frmJobworkSendChallanPrint>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmPrgCardMaster"), [] { return &Forms::Get<frmPrgCardMaster>(); });
}
