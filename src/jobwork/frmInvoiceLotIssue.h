#pragma once

#include "bills/SerialPrintForm.h"

// The lot issue print: the lot issue challans of a serial range through report file 185, on the
// company's letterhead (or a firm's, PrintFirmCode), previewed. Right after a sale bill print
// (InvoiceFromSaleEntry "YES") it takes the party options of the sale bill entry; otherwise the
// report keeps those of its last run. It hides itself for the preview and stays loaded.
class frmInvoiceLotIssue : public SerialPrintForm {
    Q_OBJECT
public:
    frmInvoiceLotIssue();

    static const QString Caption;

    // The lot issue entry's Print: shows the window with the serial in both boxes and presses
    // Reports.
    static void PrintIssue(const QString& serial) { PrintSerial<frmInvoiceLotIssue>(serial); }

    void Print() override;

private:
    void RunReport();
};
