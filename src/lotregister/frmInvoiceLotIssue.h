#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class ucSerialRange;

// The lot issue print: the lot issue challans of a serial range through report file 185, on the
// company's letterhead (or a firm's, PrintFirmCode), previewed. Right after a sale bill print
// (InvoiceFromSaleEntry "YES") it takes the party options of the sale bill entry; otherwise the
// report keeps those of its last run. It hides itself for the preview and stays loaded.
class frmInvoiceLotIssue : public QWidget {
    Q_OBJECT
public:
    frmInvoiceLotIssue();

    static const QString Caption;

    ucSerialRange* Frame1;
    QLineEdit* txtFrom;
    QLineEdit* txtTo;
    QPushButton* cmdReport;
    QPushButton* cmdExit;
    ReportRunner CrystalReport1;

    // The lot issue entry's Print: shows the window, writes the serial into both boxes, gives the
    // Reports button the focus and presses it.
    static void PrintIssue(const QString& serial);

    // The range rules; the gathered messages stay in CrystalReport1.ValidationMessage.
    bool ValidateReport();
    // The Reports button.
    void Print();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunReport();
    bool placed_ = false;
};
