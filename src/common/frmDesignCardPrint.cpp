#include "common/frmDesignCardPrint.h"

#include "platform/Forms.h"

frmDesignCardPrint::frmDesignCardPrint()
    : ReportViewerPrint(Defaults(), Pending())
{
}

ReportViewerPrint::Request& frmDesignCardPrint::Pending()
{
    static Request request;
    return request;
}

ReportViewerPrint::PrintSettings frmDesignCardPrint::Defaults()
{
    PrintSettings s;
    s.Caption = QStringLiteral("Design Card Print");
    s.ReportFile = QStringLiteral("176.rpt");
    s.DataSql = QStringLiteral("SELECT * FROM qry_DesignCard WHERE SrNo = ?");
    s.Source = QStringLiteral("qry_DesignCard");
    s.PictureField = QStringLiteral("qry_DesignCardImageFullPath");
    s.Picture = PictureFrom::ImagesFolder;
    return s;
}

frmDesignCardPrint* frmDesignCardPrint::Open(const QString& serial, const QString& pictureLocation)
{
    Forms::Unload<frmDesignCardPrint>();
    Pending() = Request { serial, pictureLocation };
    auto& w = Forms::Get<frmDesignCardPrint>();
    if (!w.IsReady()) {
        Forms::Unload<frmDesignCardPrint>();
        return nullptr;
    }
    w.showMaximized();
    w.raise();
    w.activateWindow();
    return &w;
}
