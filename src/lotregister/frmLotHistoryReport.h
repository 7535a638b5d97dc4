#pragma once

#include "common/ReportRunner.h"
#include "lotregister/LotHistoryReport.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The history of a lot (every document that moved it), its profit and loss (job amounts billed
// less those paid to processors) or its stock (received, dispatched, returned, balance), for
// one lot or every lot received in a period (report files 183, 184 and 207).
class frmLotHistoryReport : public QWidget {
    Q_OBJECT
public:
    frmLotHistoryReport();

    QGroupBox* FrameType;
    QRadioButton *optHistory, *optProfitLoss, *OptStock;
    QGroupBox* FrameLot;
    QLabel* lblLot;
    DataCombo* dbcPartyLot;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QPushButton *cmdReport, *cmdExit;

    ReportRunner Runner;

    bool ValidateReport();
    LotHistoryReport::Type Type() const;
    void Report();
    void Exit();
};
