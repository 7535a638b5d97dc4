#pragma once

#include "common/ReportViewerPrint.h"

// The employee details (biodata) print: the employee whose code the employee master shows, with
// the photo of its location box.
class frmEmployeeDetailsPrint : public ReportViewerPrint {
    Q_OBJECT
public:
    frmEmployeeDetailsPrint();

    // The master window's print: nothing with an empty code; a print window already open is
    // only brought forward and keeps the record it was opened for. nullptr when the report
    // could not be built (the reason was shown).
    static frmEmployeeDetailsPrint* Open(const QString& code, const QString& pictureLocation);
    static PrintSettings Defaults();

private:
    static Request& Pending();
};
