#pragma once

#include "common/ReportViewerPrint.h"

// The design card print: the design card whose serial the design card master shows, each line
// with the photo of its program from the Images folder. A child window of the main window; each
// print shows the latest card.
class frmDesignCardPrint : public ReportViewerPrint {
    Q_OBJECT
public:
    frmDesignCardPrint();

    // The master window's print (see ReportViewerPrint::OpenPrint).
    static frmDesignCardPrint* Open(const QString& serial, const QString& pictureLocation);
};
