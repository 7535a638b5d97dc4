#pragma once

#include "report/ReportViewer.h"

#include <QWidget>

// The print windows of one record with its picture (program card, design card, employee
// details): the report file is opened through the engine's object model, its letterhead
// formula fields set by name, the record handed to it as its data, and the picture object
// "picCake" of the band "Section5" filled for each record: the blank picture first, the
// record's own picture when its picture field names one that loads. The report shows in the
// viewer that fills the window. Each window supplies its values in a PrintSettings.
class ReportViewerPrint : public QWidget {
    Q_OBJECT
public:
    enum class PictureFrom { Location, ImagesFolder };
    struct PrintSettings {
        QString Caption;
        QString ReportFile; // under the install folder's RPTFILES
        QString DataSql; // one bound parameter: the record's key
        QString Source; // the name the report file gives the rows
        QString PictureField; // the field object that names the record's picture
        PictureFrom Picture = PictureFrom::Location;
    };
    // What the opener hands over: the key box and the picture location box of its window.
    struct Request {
        QString Key;
        QString PictureLocation;
    };

    ReportViewer* CRViewer1 = nullptr;

    // False when the report could not be built (the reason was shown).
    bool IsReady() const { return ready_; }
    const PrintSettings& Settings() const { return settings_; }

protected:
    ReportViewerPrint(const PrintSettings& settings, const Request& request);

private:
    void Build();

    PrintSettings settings_;
    Request request_;
    bool ready_ = false;
};
