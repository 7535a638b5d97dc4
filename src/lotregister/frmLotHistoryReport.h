#pragma once

#include "lotregister/LotHistoryReport.h"
#include "lotregister/LotReportWindow.h"

#include <QWidget>

class DataCombo;
class QGroupBox;
class QLabel;
class QRadioButton;

// The history of a lot (every document that moved it), its profit and loss (job amounts billed
// less those paid to processors) or its stock (received, dispatched, returned, balance), for
// one lot or every lot received in a period (report files 183, 184 and 207).
class frmLotHistoryReport : public LotReportWindow {
    Q_OBJECT
public:
    frmLotHistoryReport();

    QGroupBox* FrameType;
    QRadioButton *optHistory, *optProfitLoss, *OptStock;
    QGroupBox* FrameLot;
    QLabel* lblLot;
    DataCombo* dbcPartyLot;

    LotHistoryReport::Type Type() const;
    void Report() override;
};
