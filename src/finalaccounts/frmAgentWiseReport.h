#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The sales of a period by agent and sales book: item-wise one line per bill line (report file
// 11), bill-wise one line per bill (report file 12).
class frmAgentWiseReport : public QWidget {
    Q_OBJECT
public:
    frmAgentWiseReport();

    QGroupBox* FrameWise;
    QRadioButton *optWiseItemWise, *optWiseBillWise;
    QGroupBox* FrameAgent;
    DataCombo *dbcAgent, *dbcBook;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;

    void FillAgentList();
    void FillBookList();
    bool ValidateReport();
    void Report();

private:
    void BuildLayout();
};
