#pragma once

#include "common/ReportViewerPrint.h"

// The employee details (biodata) print: the employee whose code the employee master shows, with
// the photo of its location box. A window of its own; nothing with an empty code, and an open one
// is only brought forward, keeping the employee it was opened for.
class frmEmployeeDetailsPrint : public ReportViewerPrint {
    Q_OBJECT
public:
    frmEmployeeDetailsPrint();

    // The master window's print (see ReportViewerPrint::OpenPrint).
    static frmEmployeeDetailsPrint* Open(const QString& code, const QString& pictureLocation);
};
