#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The tax deducted at source on job-work or general purchase bills of a period, for all or chosen
// parties, by invoice date, invoice number or party.
class frmTDSDetails : public QWidget {
    Q_OBJECT
public:
    frmTDSDetails();

    QLabel* lblTitle;
    QGroupBox* FrameType;
    QRadioButton *OptSaleEntry, *OptGenPur;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FrameParty;
    QRadioButton* optAllParty;
    QPushButton* cmdSelectiveParty;
    QGroupBox* FrameSorting;
    QRadioButton *optInvoiceDateWise, *optInvoiceNoWise, *optPartyWise;
    QGroupBox* FrameOnline;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;

    bool ValidateReport();
    // The party condition of the choice made since the last report ("" when none).
    QString GetSelectiveData() const;
    // What Selective Parties does after the dialog closed.
    void AfterSelection();
    // The Reports button.
    void Report();

private:
    void Check(ReportRunner& r);
    bool chosen_ = false;
};
