#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The purchase register of VAT form 201B for a period of invoice dates, with the place and date
// it is signed at.
class frmVATForm201B : public QWidget {
    Q_OBJECT
public:
    frmVATForm201B();

    QLabel* lblTitle;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FramePlace;
    QLineEdit* txtPlace;
    DatePicker* dtDisplay;
    QPushButton *cmdReport, *cmdExit;

    ReportRunner Runner;

    bool ValidateReport();
    // The Reports button.
    void Report();
};
