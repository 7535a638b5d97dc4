#include "payroll/RegisterPayrollWindows.h"

#include "payroll/frmEmployeeTypeMaster.h"
#include "platform/Forms.h"

void RegisterPayrollWindows()
{
    Forms::RegisterFactory(
        QStringLiteral("frmEmployeeTypeMaster"), [] { return &Forms::Get<frmEmployeeTypeMaster>(); });
}
