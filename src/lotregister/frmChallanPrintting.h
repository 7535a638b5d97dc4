#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class ucSerialRange;

// The dispatch challan print: the challans of a serial range, on the letterhead of the firm the
// dispatch entry names (PrintFirmCode) or of the company, in the small layout (116) or, with the
// entry's "&Print  1 of 2" ticked, the large one (191). It hides itself for the preview and
// stays loaded.
class frmChallanPrintting : public QWidget {
    Q_OBJECT
public:
    frmChallanPrintting();

    static const QString Caption;

    ucSerialRange* Frame1;
    QLineEdit* txtFrom;
    QLineEdit* txtTo;
    QPushButton* cmdReport;
    QPushButton* cmdExit;
    ReportRunner CrystalReport1;

    // The opener's steps in one: shows the window, writes the serial into both boxes, gives the
    // Reports button the focus and presses it.
    static void PrintChallan(const QString& serial);

    // The range rules; the gathered messages stay in CrystalReport1.ValidationMessage.
    bool ValidateReport();
    // The Reports button. PrintFirmCode is 0 afterwards, whatever happened.
    void Print();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunReport();
    bool PrintBig() const;
    bool placed_ = false;
};
