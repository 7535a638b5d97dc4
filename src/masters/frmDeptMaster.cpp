/*
 * Builds the department window by passing the Departments definition to the shared form.
 */
#include "masters/frmDeptMaster.h"

frmDeptMaster::frmDeptMaster()
    : CodeNameMasterForm(CodeNameMasters::Departments())
{
    Build();
}
