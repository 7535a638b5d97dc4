#pragma once

#include "masters/CodeNameMasterForm.h"

// "Sale / Purchase Tax Master": the tax forms under which goods are sold or bought, with their
// sale and purchase percentages.
class frmSalePurchaseTaxMaster : public CodeNameMasterForm {
    Q_OBJECT
public:
    frmSalePurchaseTaxMaster();

    QLineEdit* txtSalPer;
    QLineEdit* txtPurPer;
};
