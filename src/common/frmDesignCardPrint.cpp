/*
 * Passes the print's name to its base, and the serial, then the picture location, to OpenPrint.
 */
#include "common/frmDesignCardPrint.h"

frmDesignCardPrint::frmDesignCardPrint()
    : ReportViewerPrint(QStringLiteral("frmDesignCardPrint"))
{
}

frmDesignCardPrint* frmDesignCardPrint::Open(const QString& serial, const QString& pictureLocation)
{
    return OpenPrint<frmDesignCardPrint>({ serial, pictureLocation });
}
