#pragma once

#include "common/ChosenNames.h"
#include "common/ReportRunner.h"

#include <QWidget>

namespace SalePurBook {
struct Kind;
}
class DatePicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The job-work, return sale, purchase, return purchase and general purchase books of a period,
// by the report kind set when the window opens; all, the default or chosen books, all or chosen
// parties; previewed through a report file or written as a plain-text printout.
class frmSalePurchaseBookReport : public QWidget {
    Q_OBJECT
public:
    frmSalePurchaseBookReport();

    QLabel* lblTitle;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FramePiecesRate;
    QRadioButton *optPiecesRateYes, *optPiecesRateNo;
    QGroupBox* FramePartyAmt;
    QRadioButton *optPartyAmtYes, *optPartyAmtNo;
    QGroupBox* FrameBook;
    QRadioButton *optDefaultBook, *optAllBook;
    QLabel *lblDefaultCode, *lblDefaultName;
    QLineEdit *txtDefultBookCode, *txtDefaultBookName;
    QGroupBox* FrameAllBookGenPur;
    QRadioButton* optAllBookGenPur;
    QPushButton* cmdSelectiveBook;
    QGroupBox* FrameParty;
    QRadioButton* optAllParites;
    QPushButton* cmdSelectiveParties;
    QGroupBox* FramePrintType;
    QRadioButton *optWinPrint, *optDosPrint;
    QPushButton *cmdReport, *cmdExit, *cmdSaleStatementPrepress;

    ReportRunner Runner;

    // The kind the window opened with; nullptr for one it does not know.
    const SalePurBook::Kind* Kind() const { return kind_; }
    const ChosenNames& BookCondition() const { return books_; }
    const ChosenNames& PartyCondition() const { return parties_; }

    bool VerifyTempTableInUse();
    void GetDefaultBookCodeAndName();
    // The names of the last selection into the book or party condition (the list last asked for).
    void GetSelectiveData();
    void Filltbl_TempSalePurBook();
    bool ValidateReport();
    // What the selection buttons do after the dialog closed, and on leaving them.
    void AfterSelection(const QString& list);
    void LeaveSelectiveBook();
    void LeaveSelectiveParties();
    // The Reports button.
    void Report();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ApplyKind();
    void Check(ReportRunner& r);
    void ShowSelection(const QString& list);
    void OpenSaleStatement();

    const SalePurBook::Kind* kind_ = nullptr;
    QString list_; // "Book" or "Party"
    ChosenNames books_, parties_;
};
