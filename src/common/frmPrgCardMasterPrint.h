#pragma once

#include "common/ReportViewerPrint.h"

// The program card print: the card whose serial the program card master shows, with the photo
// of its location box.
class frmPrgCardMasterPrint : public ReportViewerPrint {
    Q_OBJECT
public:
    frmPrgCardMasterPrint();

    // The master window's print: a print window still open is closed first, so that it shows
    // this record. nullptr when the report could not be built (the reason was shown).
    static frmPrgCardMasterPrint* Open(const QString& serial, const QString& pictureLocation);
    static PrintSettings Defaults();

private:
    static Request& Pending();
};
