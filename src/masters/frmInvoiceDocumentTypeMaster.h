#pragma once

#include "masters/CodeNameMasterForm.h"

// "Invoice Document Type Master": the kinds of purchase document a purchase bill names.
class frmInvoiceDocumentTypeMaster : public CodeNameMasterForm {
    Q_OBJECT
public:
    frmInvoiceDocumentTypeMaster();
};
