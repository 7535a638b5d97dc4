#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The invoices of a period, of one party or all, in detail or in summary, with or without rates.
class frmSaleStatementPrepress : public QWidget {
    Q_OBJECT
public:
    frmSaleStatementPrepress();

    QLabel* lblTitle;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FrameParty;
    DataCombo* dbcCombo1;
    QGroupBox* FrameRate;
    QRadioButton *optRateReqdYes, *optRateReqdNo;
    QGroupBox* FrameReportType;
    QRadioButton *optDetailed, *optSummary;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;

    void FillPartyList();
    bool ValidateReport();
    // The selection formula of the period and party.
    QString Selection() const;
    // The Reports button.
    void Report();
};
