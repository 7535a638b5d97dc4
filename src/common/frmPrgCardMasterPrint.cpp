/*
 * Hands the serial and the picture location, in that order, to the base class's OpenPrint for this
 * window type.
 */
#include "common/frmPrgCardMasterPrint.h"

frmPrgCardMasterPrint::frmPrgCardMasterPrint()
    : ReportViewerPrint(QStringLiteral("frmPrgCardMasterPrint"))
{
}

frmPrgCardMasterPrint* frmPrgCardMasterPrint::Open(const QString& serial, const QString& pictureLocation)
{
    return OpenPrint<frmPrgCardMasterPrint>({ serial, pictureLocation });
}
