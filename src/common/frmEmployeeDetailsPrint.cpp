#include "common/frmEmployeeDetailsPrint.h"

#include "platform/Forms.h"

frmEmployeeDetailsPrint::frmEmployeeDetailsPrint()
    : ReportViewerPrint(Defaults(), Pending())
{
}

ReportViewerPrint::Request& frmEmployeeDetailsPrint::Pending()
{
    static Request request;
    return request;
}

ReportViewerPrint::PrintSettings frmEmployeeDetailsPrint::Defaults()
{
    PrintSettings s;
    s.Caption = QStringLiteral("Employee Details");
    s.ReportFile = QStringLiteral("205.rpt");
    s.DataSql = QStringLiteral("SELECT * FROM qry_EmployeeMasterReport WHERE EmployeeCode = ?");
    s.Source = QStringLiteral("qry_EmployeeMasterReport");
    s.PictureField = QStringLiteral("qry_EmployeeMasterReportImagePath");
    s.Picture = PictureFrom::Location;
    return s;
}

frmEmployeeDetailsPrint* frmEmployeeDetailsPrint::Open(const QString& code, const QString& pictureLocation)
{
    if (code.trimmed().isEmpty())
        return nullptr;
    if (Forms::IsLoaded<frmEmployeeDetailsPrint>()) {
        auto& open = Forms::Get<frmEmployeeDetailsPrint>();
        open.showMaximized();
        open.raise();
        open.activateWindow();
        return &open;
    }
    Pending() = Request { code, pictureLocation };
    auto& w = Forms::Get<frmEmployeeDetailsPrint>();
    if (!w.IsReady()) {
        Forms::Unload<frmEmployeeDetailsPrint>();
        return nullptr;
    }
    w.showMaximized();
    w.raise();
    w.activateWindow();
    return &w;
}
