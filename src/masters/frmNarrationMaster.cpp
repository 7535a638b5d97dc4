/*
 * Opens the shared code-and-name form on the narrations, adding no fields.
 */
#include "masters/frmNarrationMaster.h"

frmNarrationMaster::frmNarrationMaster()
    : CodeNameMasterForm(CodeNameMasters::Narrations())
{
    Build();
}
