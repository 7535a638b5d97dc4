#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class FieldOrder;
class QGroupBox;
class QLabel;
class QPushButton;
class ucSelectBySrNo;

// The journal vouchers of a period or of a range of serials, through report file 77 over its
// saved query. Reports holds the ledger table's in-use flag while it prints, so that no ledger
// is built meanwhile.
class frmJournalEntryReport : public QWidget {
    Q_OBJECT
public:
    frmJournalEntryReport();

    QLabel* lblTitle;
    ucSelectBySrNo* FrameSrNo;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QPushButton *cmdReport, *cmdExit;

    ReportRunner Runner;

    const QString& ReportKind() const { return kind_; }

    bool ValidateReport();
    bool VerifyTempTableInUse();
    void DeactiveLegderInUse();
    // The Reports button.
    void Report();

private:
    void BuildLayout();
    void Check(ReportRunner& r);
    void ChooseSerials(bool bySerial);

    QString kind_;
    FieldOrder* keys_ = nullptr;
};
