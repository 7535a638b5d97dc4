#pragma once

#include "common/ReportRunner.h"
#include "yearend/OpeningMillLotsReport.h"

#include <QWidget>
#include <array>

class DataCombo;
class DatePicker;
class QPushButton;
class QRadioButton;

// "Opening Mills Lots Master Report": the opening lots at mills of a period of challan dates,
// for every lot or one particular, in one of six orders. The report file reads the saved query
// itself: nothing is claimed or filled.
class frmOpLotsWithJobworkMasterReport : public QWidget {
    Q_OBJECT
public:
    frmOpLotsWithJobworkMasterReport();

    DatePicker* dtFrom;
    DatePicker* dtTo;
    QRadioButton *optChallanDateWise, *optMillWise, *optWeaverWise, *optItemWise, *optOurLotNoWise,
        *optMillLotNoWise;
    QRadioButton *optAllParticularChallanNo, *optAllParticularMill, *optAllParticularWeaver,
        *optAllParticularItem, *optAllParticularOurLotNo, *optAllParticularMillLotNo;
    DataCombo* dbcCombo1;
    QPushButton* cmdOnline;
    QPushButton* cmdReport;
    QPushButton* cmdExit;
    ReportRunner CrystalReport1;

    bool ValidateReport();
    void GetSubHeader();
    void Report();
    void FillParticularList();
    OpeningMillLotsReport::Order Order() const;
    OpeningMillLotsReport::Particular Particular() const;

private:
    std::array<QRadioButton*, 6> orders_ {};
    std::array<QRadioButton*, 6> particulars_ {};
};
