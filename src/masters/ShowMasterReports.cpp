/*
 * Passes the report kind on through the shared program state and opens the list window by name.
 */
#include "masters/ShowMasterReports.h"

#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"

#include <QWidget>

void ShowMasterReports(const QString& reportKind)
{
    const QString name = QStringLiteral("frmMasterReports");
    if (!Forms::HasFactory(name))
        return;
    // Set before GetByName, because the new window takes its kind from here while loading.
    State().Params.ReportKind = reportKind;
    // The list window reads its kind only when it loads.
    for (QWidget* w : Forms::Loaded())
        if (w && w->objectName() == name)
            Forms::Unload(w);
    QWidget* form = Forms::GetByName(name);
    if (!form)
        return;
    ShowChild(form);
    CentreInMainWindow(form);
}
