#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

namespace BillWisePayments {
enum class Bill;
}
class DataCombo;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// What was received or paid against the sale, purchase or general purchase bills in a period of
// payment dates, in detail or per bill, for all or chosen parties and one agent.
class frmCashBankEntryReports : public QWidget {
    Q_OBJECT
public:
    frmCashBankEntryReports();

    QLabel* lblTitle;
    QGroupBox* FrameBillType;
    QRadioButton *OptSAL, *OptPUR, *OptGPR;
    QGroupBox* FrameSorting;
    QRadioButton* optAllParty;
    QPushButton* cmdSelectiveParty;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FrameAgent;
    DataCombo* dbcAgent;
    QGroupBox* FrameReportType;
    QRadioButton *optDetailed, *optSummary;
    QPushButton *cmdReport, *cmdExit;

    ReportRunner Runner;

    BillWisePayments::Bill BillType() const;
    // "YES" after this window's own Selective Parties, "" after every report.
    const QString& PartySelectionFlag() const { return flag_; }
    void FillAgentCombo();
    bool ValidateReport();
    // The party list of the selection formula ("" for all parties).
    QString GetSelectiveData() const;
    void Filltbl_TempBillWisePaymentReports();
    // What Selective Parties does after the dialog closed.
    void AfterSelection();
    // The Reports button.
    void Report();

private:
    void Check(ReportRunner& r);
    void ShowSelection();

    QString flag_;
};
