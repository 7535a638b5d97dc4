#pragma once

#include "bills/SerialPrintForm.h"

// The print of a sale bill that the lot dispatch entry made in another company: report file 117
// read in that company's database, on its letterhead from the company list, with the open
// company's tax numbers and units. The firm name and the billing folder are the dispatch entry's
// at the moment of the print; only the To box selects the bill.
class frmInvoiceOther : public SerialPrintForm {
    Q_OBJECT
public:
    frmInvoiceOther();

    static const QString Caption;

    // The dispatch entry's hand-off: shows the window with the bill's serial in both boxes and
    // presses "&Retry".
    static void PrintBill(const QString& serial) { PrintSerial<frmInvoiceOther>(serial); }

    // The one rule: neither box empty.
    bool ValidateReport();
    void Print() override;

private:
    void RunReport(const QString& firmName, const QString& billingFolder);
};
