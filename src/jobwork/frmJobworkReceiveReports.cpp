#include "jobwork/frmJobworkReceiveReports.h"

#include "jobwork/frmJobworkReceiveEntry.h"
#include "platform/Forms.h"

frmJobworkReceiveReports::frmJobworkReceiveReports()
    : JobworkRegisterWindow(JobworkEntryReports::ReceiveRegister())
{
    setObjectName(QStringLiteral("frmJobworkReceiveReports"));
}

void frmJobworkReceiveReports::RegisterOnLineMode()
{
    JobworkRegisterWindow::RegisterOnLineMode(
        JobworkEntryReports::ReceiveRegister(),
        []() -> const JobworkRegisterWindow* {
            return Forms::IsLoaded<frmJobworkReceiveReports>() ? &Forms::Get<frmJobworkReceiveReports>()
                                                               : nullptr;
        },
        [](QWidget* entry, const QString& serial) {
            if (auto* f = qobject_cast<frmJobworkReceiveEntry*>(entry))
                f->FindRecordFromOnLine(serial);
        });
}
