#pragma once

#include "books/MasterListChoice.h"
#include "common/ReportRunner.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The printed lists of the masters, for the kind the master's Reports button set: plain, with
// balances or outstanding balances, by code, name, group or chosen groups.
class frmMasterReports : public QWidget {
    Q_OBJECT
public:
    frmMasterReports();

    QLabel* lblTitle;
    QGroupBox *FrameType, *FrameSorting, *FrameReportType, *FrameOnline;
    QRadioButton *optList, *optBalance, *optOutstanding;
    QRadioButton *optCodeWise, *optNameWise, *optCategoryWise;
    QRadioButton *optSimple, *optDetailed;
    QPushButton *cmdSelective, *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;
    // "YES" from a click on "&Selective" until the chosen groups' list printed.
    QString SelectiveFlag;

    // nullptr for a kind without lists.
    const MasterListChoice::Kind* Kind() const { return kind_; }
    MasterListChoice::Chosen CurrentChoice() const;
    bool ValidateReport();
    // The selection formula of the chosen groups for the chosen type.
    QString GetSelectiveData() const;
    void ChooseGroups();
    void Report();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void Show(const MasterListChoice::Options& enabled, const MasterListChoice::Chosen& chosen);
    MasterListChoice::Options Enabled() const;
    // The option rules of entering `control`.
    void ApplyRules(QObject* control);

    const MasterListChoice::Kind* kind_;
    bool applying_ = false;
};
