#pragma once

#include "common/ReportRunner.h"
#include "finalaccounts/OutStandingDueReports.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class FieldOrder;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The outstanding, due or all bills of one book (OutstandingBook when the window opens: "Sales",
// "Purchase", "GrPur"), party by party with each receipt or payment up to a date, for all, chosen
// or not-chosen parties, by agent, ref-by name and bill age, of the open company or of every
// company of its year. Reports fills the outstanding table under its in-use flag and previews
// report file 86.
class frmOutStandingDueReports : public QWidget {
    Q_OBJECT
public:
    frmOutStandingDueReports();

    QLabel* lblTitle;
    QGroupBox* FrameSelection;
    QRadioButton *optOutStanding, *optDue, *optAll;
    DatePicker* dtDueAsOn;
    QGroupBox* FrameDate;
    DatePicker *dtTo, *dtAsOn;
    QLabel* lblAsOn;
    QGroupBox* FrameCriteria;
    QRadioButton* optPartyWise;
    QGroupBox* FrameSorting;
    QRadioButton *optNameWise, *Option1;
    QGroupBox* FrameLedgerBal;
    QRadioButton *optLedgerBalYes, *optLedgerBalNo;
    QGroupBox* FrameMulti;
    QRadioButton *optMultiNo, *optMultiYes;
    QGroupBox* FrameInterest;
    QLineEdit* txtInterestRate;
    QGroupBox* FrameAgent;
    DataCombo* dbcAgent;
    QGroupBox* FrameRefBy;
    DataCombo* dbcRefBy;
    QGroupBox* FrameDays;
    QRadioButton *OptAllBill, *OptSelectDays;
    QLineEdit *txtFromDays, *txtToDays;
    QGroupBox* FrameList;
    QLineEdit* txt1;
    QListWidget* List1;
    QGroupBox* FrameReportOn;
    QRadioButton *optSelected, *optNotSelected;
    QPushButton *cmdReport, *cmdExit;

    ReportRunner Runner;
    // "YES" while the chosen parties restrict the report.
    QString SelectiveFlag;

    const OutStandingDueReports::BookInfo& Book() const { return *book_; }
    OutStandingDueReports::Selection CurrentSelection() const;

    void FillList();
    QStringList ListedParties() const;
    void ReturnSelectedItems();
    bool ValidateReport();
    // The Reports button.
    void Report();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void SelectionClicked();
    void AllPartiesClicked();
    void DaysClicked();
    void SetSelectionMode();
    void LeaveToDays();

    const OutStandingDueReports::BookInfo* book_;
    FieldOrder* keys_ = nullptr;
};
