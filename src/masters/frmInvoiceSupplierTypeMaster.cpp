/*
 * Builds the shared code-and-name form from the supplier types' definition.
 */
#include "masters/frmInvoiceSupplierTypeMaster.h"

frmInvoiceSupplierTypeMaster::frmInvoiceSupplierTypeMaster()
    : CodeNameMasterForm(CodeNameMasters::SupplierTypes())
{
    Build();
}
