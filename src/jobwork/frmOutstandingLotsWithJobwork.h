#pragma once

#include "jobwork/OutstandingLotsFill.h"
#include "lotregister/LotReportWindow.h"

class DataCombo;
class QGroupBox;
class QLabel;
class QRadioButton;

// The job-work lots sent with what came back of them, pending, cleared or all, by job worker,
// our lot, job-work lot or date, detailed or summarised, narrowed by one or two particulars
// (report files 161 to 169).
class frmOutstandingLotsWithJobwork : public LotReportWindow {
    Q_OBJECT
public:
    frmOutstandingLotsWithJobwork();

    QLabel* lblTitle;
    QRadioButton *optSentDate, *optRecdDate;
    QGroupBox* FrameSorting;
    QRadioButton *optMillWise, *optMillLotNoWise, *optOurLotNoWise, *optSentDateWise;
    QGroupBox* FrameType;
    QRadioButton *optDetailed, *optSummaryChallan, *optSummaryMill;
    QGroupBox* FrameLots;
    QRadioButton *optPending, *optCleared, *optOutStandingBoth;
    QGroupBox* FrameParticular;
    QRadioButton *optAllParticularMill, *optAllParticularSentChallanNo, *optAllParticularSentItem,
        *optAllParticularOurLotNo, *optAllParticularMillLotNo, *optAllParticularJobType;
    DataCombo* dbcCombo1;
    QGroupBox* FrameParticular2;
    QRadioButton *optAllParticularMill2, *optAllParticularSentItem2, *optAllParticularOurLotNo2,
        *optAllParticularMillLotNo2;
    DataCombo* dbcCombo2;

    // The choices as the fill takes them.
    OutstandingLotsFill::Options Options() const;
    OutstandingLotsFill::ReportType Type() const;
    void Report() override;

private:
    void FirstParticularChosen();
    void SecondParticularChosen();
    void FirstTextEdited();
    void SortingChosen();
};
