#pragma once

#include "books/LedgerBuild.h"
#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class FieldOrder;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// What the report windows of the ledger table share (the ledger, cash book and journal
// reports; the bank book): the ticked account list with its filter and Report On, the sorting,
// the period, the four print choices and Reports and Exit; the ticked names, the table's
// in-use flag and its build.
class LedgerReportWindow : public QWidget {
    Q_OBJECT
public:
    QLabel* lblTitle;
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

    // Refills the account list; the ticks are forgotten.
    virtual void FillList() = 0;
    QStringList ListedAccounts() const;
    // The ticked names, in list order, into the shared selection results.
    void ReturnSelectedItems();
    bool VerifyTempTableInUse();
    void DeactiveLegderInUse();
    virtual LedgerBuild::Options BuildOptions() = 0;
    // The ledger table as the window's choices build it.
    void Filltbl_TempLedger();
    // The Reports button.
    virtual void Report() = 0;

protected:
    // The window of that name, of the report kind set when it opens.
    explicit LedgerReportWindow(const char* name);

    // The account list (a child of `listParent`) and the sorting.
    void MakeAccountList(QWidget* listParent);
    void MakePeriod();
    // The print choices in `options` from `row`, and the Reports and Exit row, answered.
    QHBoxLayout* MakePrintChoices(QGridLayout* options, int row);
    // The title over the choices (`left`, Reports and Exit at its foot) and the list at the
    // right, in `listPane` when given.
    void LayOutPage(QVBoxLayout* left, QHBoxLayout* buttons, QWidget* listPane = nullptr);
    // The opening choices: the company's year, details and days printed, no new pages, the
    // ticked accounts.
    void OpenChoices();
    // What the filter, the list, Report On, Reports and Exit do.
    void ConnectChoices();
    void SetSelectionMode();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString kindKey_;
    FieldOrder* keys_ = nullptr;
};
