#pragma once

#include "masters/CodeNameMasterForm.h"

// "Invoice Supplier Type Master": the kinds of supplier an account names.
class frmInvoiceSupplierTypeMaster : public CodeNameMasterForm {
    Q_OBJECT
public:
    frmInvoiceSupplierTypeMaster();
};
