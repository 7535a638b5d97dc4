#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QPushButton;
class QRadioButton;

// Each account's figures month by month over a period (report 3), for all or chosen groups and
// all or chosen accounts. A choice serves one report.
class frmAccountFiguresMonthlyReport : public QWidget {
    Q_OBJECT
public:
    frmAccountFiguresMonthlyReport();

    QGroupBox *FrameDate, *FrameGroups, *FrameAccounts;
    DatePicker *dtFrom, *dtTo;
    QRadioButton *optAllGroup, *optAllAccount;
    QPushButton *cmdSelectiveGroup, *cmdSelectiveAccount;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;
    // "YES" once a Select button was used, emptied after each report.
    QString SelectionMade;

    bool ValidateReport();
    QString GetSelectiveData() const;
    QString GetSelectiveData2() const;
    void GetSubHeader();
    void Report();

private:
    void Validate(ReportRunner& r) const;
    void Choose(const QString& kind);
};
