#pragma once

#include "books/BankBookReports.h"
#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class FieldOrder;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class ucSelectBySrNo;

// The bank book of ticked bank accounts: as a ledger (report files 80 to 82), as a two-sided
// book (132) or as the list of the slip book's, cheque book's or both books' vouchers (170 to
// 172). Reports builds the bank ledger under the ledger table's in-use flag for every format.
class FrmBankReports : public QWidget {
    Q_OBJECT
public:
    FrmBankReports();

    QLabel* lblTitle;
    QGroupBox* FrameList;
    QLineEdit* txt1;
    QListWidget* List1; // the accounts, each with a tick box
    QGroupBox* FrameReportOn;
    QRadioButton *optSelected, *optNotSelected;
    QGroupBox* FrameSorting;
    QRadioButton *Option1, *optAllParty;
    QGroupBox* FrameFormat;
    QRadioButton *OptFormat1, *OptFormat2;
    QGroupBox* FrameTFormat;
    QRadioButton *optTFormatYes, *optTFormatNo;
    QGroupBox* FrameBookType;
    QRadioButton *optChqBook, *optSlipBook, *optBoth;
    ucSelectBySrNo* FrameSrNo;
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
    // The ticked names as a condition, and as the two-sided book's names text (GetSelectiveData).
    QString PartyCondition;
    QString PartyNames;

    // The kind the window opened with; later changes of ReportKind do not reach it.
    const QString& ReportKind() const { return kind_; }

    // Refills the account list for the filter; the ticks are forgotten.
    void FillList();
    QStringList ListedAccounts() const;
    void ReturnSelectedItems();
    ChosenNames GetSelectiveData();
    bool ValidateReport();
    bool VerifyTempTableInUse();
    void DeactiveLegderInUse();
    BankBookReports::Book BookType() const;
    LedgerBuild::Options BuildOptions();
    // The bank ledger as the window's choices build it, and the two-sided book from it.
    void Filltbl_TempLedger();
    void Filltbl_TempTFormatLedger();
    // The Reports button.
    void Report();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void SetSelectionMode();
    void ChooseFormat(bool format1);
    void Check(ReportRunner& r);

    QString kind_;
    FieldOrder* keys_ = nullptr;
};
