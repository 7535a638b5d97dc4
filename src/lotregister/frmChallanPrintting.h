#pragma once

#include "bills/SerialPrintForm.h"

// The dispatch challan print: the challans of a serial range, on the letterhead of the firm the
// dispatch entry names (PrintFirmCode) or of the company, in the small layout (116) or, with the
// entry's "&Print  1 of 2" ticked, the large one (191). It hides itself for the preview and
// stays loaded.
class frmChallanPrintting : public SerialPrintForm {
    Q_OBJECT
public:
    frmChallanPrintting();

    static const QString Caption;

    // Shows the window with the serial in both boxes and presses Reports.
    static void PrintChallan(const QString& serial) { PrintSerial<frmChallanPrintting>(serial); }

    // The Reports button. PrintFirmCode is 0 afterwards, whatever happened.
    void Print() override;

private:
    void RunReport();
    bool PrintBig() const;
};
