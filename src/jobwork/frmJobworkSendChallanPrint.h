#pragma once

#include "bills/SerialPrintForm.h"

// The printed send challan: report file 203 over the challans of the serial range, the
// company's letterhead in the report and each challan in its first subreport. Opened by the
// send entry's "&Challan" with the challan on show; it hides itself for the preview and stays
// loaded.
class frmJobworkSendChallanPrint : public SerialPrintForm {
    Q_OBJECT
public:
    frmJobworkSendChallanPrint();

    static const QString Caption; // "Challan Print"
    static const QString Title; // "Challan Printing", of the range messages

    static void PrintChallan(const QString& serial) { PrintSerial<frmJobworkSendChallanPrint>(serial); }

    void Print() override;

private:
    void RunReport();
};
