#pragma once

#include "books/LedgerBuild.h"
#include "common/ReportRunner.h"

#include <QWidget>

namespace DataEntryReports {
struct Kind;
}
class DataCombo;
class DatePicker;
class FieldOrder;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The ledger of ticked accounts, a group or every account, the cash book, and the journal
// vouchers of a period, by the report kind set when the window opens ("LedgerReport",
// "CashEntry", "JournalReport"). Reports builds the ledger table under its in-use flag and
// previews report file 80, 81 or 82 (the journal: 76 to 79).
class frmDataEntryReports : public QWidget {
    Q_OBJECT
public:
    frmDataEntryReports();

    QLabel* lblTitle;
    QGroupBox* FrameGroup;
    DataCombo* dbcCombo1;
    QGroupBox* FrameList;
    QLineEdit* txt1;
    QListWidget* List1; // the accounts, each with a tick box
    QGroupBox* FrameReportOn;
    QRadioButton *optSelected, *optNotSelected;
    QGroupBox* FrameSorting;
    QRadioButton *Option1, *optAllParty;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FrameDetail;
    QRadioButton *optDetailYes, *optDetailNo;
    QGroupBox* FrameWeek;
    QRadioButton *optWeekYes, *optWeekNo;
    QGroupBox* FramePageWise;
    QRadioButton *optNewAccNewPageYes, *optNewAccNewPageNo;
    QGroupBox* FrameNewPage;
    QRadioButton *optNewPageYes, *optNewPageNo;
    QPushButton *cmdReport, *cmdExit;

    ReportRunner Runner;
    // The ticked names as a condition (GetSelectiveData).
    QString PartyCondition;

    // The kind the window opened with; later changes of ReportKind do not reach it.
    const QString& ReportKind() const { return kindKey_; }

    void FillGroupList();
    // Refills the account list for the group and the filter; the ticks are forgotten.
    void FillList();
    QStringList ListedAccounts() const;
    // The ticked names, in list order, into the shared selection results.
    void ReturnSelectedItems();
    ChosenNames GetSelectiveData();
    bool ValidateReport();
    bool VerifyTempTableInUse();
    void DeactiveLegderInUse();
    // The ledger table as the window's choices build it.
    void Filltbl_TempLedger();
    LedgerBuild::Options BuildOptions();
    // The Reports button.
    void Report();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ApplyKind();
    void SetSelectionMode();
    static void Choose(QRadioButton* yes, QRadioButton* no, bool on);

    QString kindKey_;
    const DataEntryReports::Kind* kind_ = nullptr;
    FieldOrder* keys_ = nullptr;
    QWidget* listPane_ = nullptr; // the list and its Report On, beside the choices
};
