#include "common/frmPrgCardMasterPrint.h"

#include "platform/Forms.h"

frmPrgCardMasterPrint::frmPrgCardMasterPrint()
    : ReportViewerPrint(Defaults(), Pending())
{
}

ReportViewerPrint::Request& frmPrgCardMasterPrint::Pending()
{
    static Request request;
    return request;
}

ReportViewerPrint::PrintSettings frmPrgCardMasterPrint::Defaults()
{
    PrintSettings s;
    s.Caption = QStringLiteral("Design Card Print");
    s.ReportFile = QStringLiteral("175.rpt");
    s.DataSql = QStringLiteral("SELECT * FROM tbl_ProgramCardMaster WHERE SrNo = ?");
    s.Source = QStringLiteral("tbl_ProgramCardMaster");
    s.PictureField = QStringLiteral("tbl_ProgramCardMasterImagePath");
    s.Picture = PictureFrom::Location;
    return s;
}

frmPrgCardMasterPrint* frmPrgCardMasterPrint::Open(const QString& serial, const QString& pictureLocation)
{
    Forms::Unload<frmPrgCardMasterPrint>();
    Pending() = Request { serial, pictureLocation };
    auto& w = Forms::Get<frmPrgCardMasterPrint>();
    if (!w.IsReady()) {
        Forms::Unload<frmPrgCardMasterPrint>();
        return nullptr;
    }
    w.showMaximized();
    w.raise();
    w.activateWindow();
    return &w;
}
