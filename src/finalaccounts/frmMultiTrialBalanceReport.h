#pragma once

#include "common/ReportRunner.h"
#include "finalaccounts/MultiTrialBalance.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QPushButton;
class QRadioButton;

// One trial balance as on a date over the open company and the companies of its multi-company
// list, by company (folder) and then account code or name: detailed (53) or simple (54).
class frmMultiTrialBalanceReport : public QWidget {
    Q_OBJECT
public:
    frmMultiTrialBalanceReport();

    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox *FrameFormat, *FrameSort;
    QRadioButton *optDetailed, *optSimple, *optCodeWise, *optNameWise;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;

    bool ValidateReport();
    void GetSubHeaderMain();
    void GetSubHeader();
    void Report();
    // Without a list the window has nothing to show: told, and it closes.
    void Activate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Validate(ReportRunner& r) const;
    std::vector<MultiTrialBalance::LeftOut> left_;
    bool placed_ = false;
};
