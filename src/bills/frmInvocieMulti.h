#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class QPushButton;

// Several sale bills previewed together through report file 117 on the company's letterhead:
// the bills of the selection formula a caller leaves in MultiInvoiceSelection (the multiple
// sale bill printing does). It hides itself for the preview and empties the selection.
class frmInvocieMulti : public QWidget {
    Q_OBJECT
public:
    frmInvocieMulti();

    static const QString Caption;

    QPushButton* cmdReport;
    QPushButton* cmdExit;
    ReportRunner CrystalReport1;

    // Shows the window and presses Reports with `selection` in MultiInvoiceSelection.
    static void PrintSelection(const QString& selection);

    bool ValidateReport();
    // The Reports button; a selection left empty prints nothing.
    void Print();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};
