#include "masters/frmInvoiceSupplierTypeMaster.h"

frmInvoiceSupplierTypeMaster::frmInvoiceSupplierTypeMaster()
    : CodeNameMasterForm(CodeNameMasters::SupplierTypes())
{
    Build();
    resize(760, 170);
}
