#pragma once

#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QWidget>
#include <vector>

// The print windows of one record with its picture (program card, design card, employee
// details): one piece driven by one row of settings per window. The report file is opened
// through the engine's object model, its letterhead formula fields set by name, the record
// handed to it as its data, and the picture object "picCake" of the band "Section5" filled for
// each record: the blank picture first, the record's own picture when its picture field names
// one that loads. The report shows in the viewer that fills the window.
class ReportViewerPrint : public QWidget {
    Q_OBJECT
public:
    enum class PictureFrom { Location, ImagesFolder };
    struct PrintSettings {
        QString Window; // the class the window is known by
        QString Caption;
        QString ReportFile; // under the install folder's RPTFILES
        QString DataSql; // one bound parameter: the record's key
        QString Source; // the name the report file gives the rows
        QString PictureField; // the field object that names the record's picture
        PictureFrom Picture = PictureFrom::Location;
        // A child window of the main window (the card prints) or a window of its own.
        bool ChildOfMainWindow = true;
        // An empty key opens nothing.
        bool KeyRequired = false;
    };
    // What the opener hands over: the key box and the picture location box of its window.
    struct Request {
        QString Key;
        QString PictureLocation;
    };

    // The three print windows.
    static const std::vector<PrintSettings>& Windows();
    static const PrintSettings& SettingsOf(const QString& window);

    ReportViewer* CRViewer1 = nullptr;

    // False when the report could not be built (the reason was shown).
    bool IsReady() const { return ready_; }
    const PrintSettings& Settings() const { return settings_; }

protected:
    explicit ReportViewerPrint(const QString& window);

    // The master window's print of a record, as the window's row of settings says. nullptr when
    // nothing opened (an empty key where one is needed, or a report that could not be built, the
    // reason shown).
    template <class W> static W* OpenPrint(const Request& request)
    {
        const PrintSettings& s = SettingsOf(QString::fromLatin1(W::staticMetaObject.className()));
        if (s.KeyRequired && request.Key.trimmed().isEmpty())
            return nullptr;
        // Each request builds the window afresh, whichever window asked: a print still open
        // for another record is closed first.
        if (Forms::IsLoaded<W>())
            Forms::Unload<W>();
        Pending() = request;
        W& w = Forms::Get<W>();
        if (!w.IsReady()) {
            Forms::Unload<W>();
            return nullptr;
        }
        w.Present();
        return &w;
    }

private:
    void Build();
    // Shown maximised, in the main window's client area or on its own, and brought forward.
    void Present();
    static Request& Pending();

    PrintSettings settings_;
    Request request_;
    bool ready_ = false;
};
