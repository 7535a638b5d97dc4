#pragma once

#include "common/ReportViewerPrint.h"

// The program card print: the card whose serial the program card master shows, with the photo
// of its location box. A child window of the main window; each print shows the latest card.
class frmPrgCardMasterPrint : public ReportViewerPrint {
    Q_OBJECT
public:
    frmPrgCardMasterPrint();

    // The master window's print (see ReportViewerPrint::OpenPrint).
    static frmPrgCardMasterPrint* Open(const QString& serial, const QString& pictureLocation);
};
