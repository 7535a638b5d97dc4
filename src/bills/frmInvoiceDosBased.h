#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class ucSerialRange;

// The sale bills of a serial range as a plain-text printout for a dot-matrix printer, shown in
// the Browse viewer. Opened from the menu with empty boxes; the From box takes the focus like
// any box (a caller that fills both boxes presses Reports).
class frmInvoiceDosBased : public QWidget {
    Q_OBJECT
public:
    frmInvoiceDosBased();

    static const QString Caption;

    ucSerialRange* Frame1;
    QLineEdit* txtFrom;
    QLineEdit* txtTo;
    QPushButton* cmdReport;
    QPushButton* cmdExit;

    // The range rules; the gathered messages stay in ValidationMessage().
    bool ValidateReport();
    const QString& ValidationMessage() const { return checks_.ValidationMessage; }
    // The Reports button: validates, writes the printout and opens it in the viewer.
    void GetDosPrint();

private:
    ReportRunner checks_;
};
