#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class ucSerialRange;

// The sale bill print: the bills of a serial range through report file 117, previewed, or sent
// straight to the printer in the typed number of copies when the sale bill entry prints after
// saving (PrintAfterSave "Yes", BillCopies). It hides itself for the report and stays loaded.
class frmInvoice : public QWidget {
    Q_OBJECT
public:
    frmInvoice();

    static const QString Caption;

    ucSerialRange* Frame1;
    QLineEdit* txtFrom;
    QLineEdit* txtTo;
    QPushButton* cmdReport;
    QPushButton* cmdExit;
    ReportRunner CrystalReport1;

    // The opener's steps in one: shows the window, writes the serial into both boxes, gives the
    // Reports button the focus and presses it.
    static void PrintBill(const QString& serial);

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
