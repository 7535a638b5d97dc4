#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

// The numbers missing between the numeric job-work bill numbers, with the dates of the bills on
// either side of each gap.
class frmMissingSalesBillNo : public QWidget {
    Q_OBJECT
public:
    frmMissingSalesBillNo();

    QLabel* lblTitle;
    QGroupBox* FrameNote;
    QLabel* lblNote;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;

    bool VerifyTempTableInUse();
    bool ValidateReport() { return true; }
    // The Reports button.
    void Report();
};
