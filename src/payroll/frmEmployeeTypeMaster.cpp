/*
 * Binds the shared code-and-name master form to the employee types definition.
 */
#include "payroll/frmEmployeeTypeMaster.h"

frmEmployeeTypeMaster::frmEmployeeTypeMaster()
    : CodeNameMasterForm(CodeNameMasters::EmployeeTypes())
{
    Build();
}
