/*
 * Builds the shared code-and-name form from the document types' definition.
 */
#include "masters/frmInvoiceDocumentTypeMaster.h"

frmInvoiceDocumentTypeMaster::frmInvoiceDocumentTypeMaster()
    : CodeNameMasterForm(CodeNameMasters::DocumentTypes())
{
    Build();
}
