#include "BillStandIns.h"

#include "db/ProgramState.h"

namespace BillStandIns {

frmOnlineReport::frmOnlineReport()
{
    setObjectName(QStringLiteral("frmOnlineReport"));
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
}

frmSalePurchaseBookReport::frmSalePurchaseBookReport()
{
    setObjectName(QStringLiteral("frmSalePurchaseBookReport"));
    // Copied now, so later changes to the shared state don't alter it.
    KindAtLoad = State().Params.ReportKind;
    ++Loads;
}

} // namespace BillStandIns
