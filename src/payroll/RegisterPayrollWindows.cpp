#include "payroll/RegisterPayrollWindows.h"

#include "payroll/frmEmployeeMaster.h"
#include "payroll/frmEmployeeTypeMaster.h"
#include "platform/Forms.h"

void RegisterPayrollWindows()
{
    Forms::RegisterFactory(
        QStringLiteral("frmEmployeeMaster"), [] { return &Forms::Get<frmEmployeeMaster>(); });
    Forms::RegisterFactory(
        QStringLiteral("frmEmployeeTypeMaster"), [] { return &Forms::Get<frmEmployeeTypeMaster>(); });
}
