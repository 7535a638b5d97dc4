#pragma once

#include "common/ReportViewerPrint.h"

// The design card print: the design card whose serial the design card master shows, each line
// with the photo of its program from the Images folder.
class frmDesignCardPrint : public ReportViewerPrint {
    Q_OBJECT
public:
    frmDesignCardPrint();

    // The master window's print: a print window still open is closed first, so that it shows
    // this record. nullptr when the report could not be built (the reason was shown).
    static frmDesignCardPrint* Open(const QString& serial, const QString& pictureLocation);
    static PrintSettings Defaults();

private:
    static Request& Pending();
};
