/*
 * Gives two bare widgets, one holding a grid, the object names of the windows they stand for.
 */
#include "VoucherStandIns.h"

namespace VoucherStandIns {

frmOnlineReport::frmOnlineReport()
{
    setObjectName(QStringLiteral("frmOnlineReport"));
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    resize(300, 200);
}

frmSearchPanel::frmSearchPanel()
{
    setObjectName(QStringLiteral("frmSearchPanel"));
}

} // namespace VoucherStandIns
