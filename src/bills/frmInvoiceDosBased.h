#pragma once

#include "bills/SerialPrintForm.h"

// The sale bills of a serial range as a plain-text printout for a dot-matrix printer, shown in
// the Browse viewer. Opened from the menu with empty boxes; the From box takes the focus like
// any box (a caller that fills both boxes presses Reports).
class frmInvoiceDosBased : public SerialPrintForm {
    Q_OBJECT
public:
    frmInvoiceDosBased();

    static const QString Caption;

    // The Reports button (GetDosPrint): validates, writes the printout and opens it in the viewer.
    void Print() override;
};
