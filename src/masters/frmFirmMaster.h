#pragma once

#include "common/TableMasterForm.h"

class QLineEdit;

// The firms under which the company does its job work: name and address in capitals, and the
// firm code that prefixes the firm's challan numbers, kept as typed.
class frmFirmMaster : public TableMasterForm {
    Q_OBJECT
public:
    frmFirmMaster();

    QLineEdit* txtCode;
    QLineEdit* txtName;
    QLineEdit* txtAdd1;
    QLineEdit* txtAdd2;
    QLineEdit* txtAdd3;
    QLineEdit* txtCity;
    QLineEdit* txtPhone;
    QLineEdit* txtFirmcode;

    void ShowReports() override;
};
