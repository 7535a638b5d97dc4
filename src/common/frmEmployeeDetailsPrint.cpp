/*
 * Names the print for its base and hands OpenPrint the employee code first, then the picture
 * location.
 */
#include "common/frmEmployeeDetailsPrint.h"

frmEmployeeDetailsPrint::frmEmployeeDetailsPrint()
    : ReportViewerPrint(QStringLiteral("frmEmployeeDetailsPrint"))
{
}

frmEmployeeDetailsPrint* frmEmployeeDetailsPrint::Open(const QString& code, const QString& pictureLocation)
{
    return OpenPrint<frmEmployeeDetailsPrint>({ code, pictureLocation });
}
