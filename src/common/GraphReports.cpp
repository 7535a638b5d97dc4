#include "common/GraphReports.h"

#include "common/ReportRunner.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"

namespace {

// The main window's report control, kept between runs as the window keeps it.
ReportRunner& MainWindowReports()
{
    static ReportRunner runner;
    return runner;
}

} // namespace

ReportViewer* RunGraphReport(int fileNo, const QString& mainWindowCaption)
{
    if (fileNo < 44 || fileNo > 47)
        return nullptr;
    ReportRunner& r = MainWindowReports();
    try {
        r.SetTitle();
        r.Control.SelectionFormula = QStringLiteral("{@Title}={@Title}");
        r.Control.Connect = State().ReportConnectString;
        r.SetReportFile(QString::number(fileNo) + QStringLiteral(".rpt"));
        return r.Preview(mainWindowCaption);
    } catch (const DbError& e) {
        // The main window's report control: told under its caption.
        DatabaseFaults::Tell(e, DatabaseFaults::ReportNotMade, mainWindowCaption);
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::None, mainWindowCaption);
    }
    return nullptr;
}
