#pragma once

#include "common/ReportRunner.h"
#include "stores/ItemConsumptionReports.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QPushButton;
class QRadioButton;

// The item consumption lines of a period, item-wise or party-wise, for every item or party or
// one chosen name. The report files read qry_ItemConsumptionReports themselves: nothing is
// claimed or filled.
class frmItemConsumptionReports : public QWidget {
    Q_OBJECT
public:
    frmItemConsumptionReports();

    DatePicker* dtFrom;
    DatePicker* dtTo;
    QRadioButton* optAllParticularItem;
    QRadioButton* optAllParticularPartyName;
    DataCombo* dbcCombo1;
    QPushButton* cmdReport;
    QPushButton* cmdExit;

    ReportRunner CrystalReport1;

    bool ValidateReport();
    // The sub-header into formula 1.
    void GetSubHeader();
    ItemConsumptionReports::Particular Particular() const;
    // The Reports button.
    void Report();

private:
    // The distinct names of the chosen particular into the combo's list.
    void FillParticularList();
};
