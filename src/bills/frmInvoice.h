#pragma once

#include "bills/SerialPrintForm.h"

// The sale bill print: the bills of a serial range through report file 117, previewed, or sent
// straight to the printer in the typed number of copies when the sale bill entry prints after
// saving (PrintAfterSave "Yes", BillCopies). It hides itself for the report and stays loaded.
class frmInvoice : public SerialPrintForm {
    Q_OBJECT
public:
    frmInvoice();

    static const QString Caption;

    // Shows the window with the serial in both boxes and presses Reports.
    static void PrintBill(const QString& serial) { PrintSerial<frmInvoice>(serial); }

    void Print() override;

private:
    void RunReport();
};
