#include "jobwork/frmJobworkSendReports.h"

#include "jobwork/frmJobworkSendEntry.h"
#include "platform/Forms.h"

frmJobworkSendReports::frmJobworkSendReports()
    : JobworkRegisterWindow(JobworkEntryReports::SendRegister())
{
    setObjectName(QStringLiteral("frmJobworkSendReports"));
}

void frmJobworkSendReports::RegisterOnLineMode()
{
    JobworkRegisterWindow::RegisterOnLineMode(
        JobworkEntryReports::SendRegister(),
        []() -> const JobworkRegisterWindow* {
            return Forms::IsLoaded<frmJobworkSendReports>() ? &Forms::Get<frmJobworkSendReports>() : nullptr;
        },
        [](QWidget* entry, const QString& serial) {
            if (auto* f = qobject_cast<frmJobworkSendEntry*>(entry))
                f->FindRecordFromOnLine(serial);
        });
}
