/*
 * Opens the shared lot register report window with the Register setup.
 */
#include "lotregister/frmDygIIFmt1LotRegisterReport.h"

frmDygIIFmt1LotRegisterReport::frmDygIIFmt1LotRegisterReport()
    : LotRegisterReportForm(LotRegisterReport::Register())
{
}
