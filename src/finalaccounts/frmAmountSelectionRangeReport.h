#pragma once

#include "common/ReportRunner.h"

#include <QWidget>

class DatePicker;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace AmountSelectionRange {
enum class Columns;
}

// The ledger entries of a period whose debit, credit or either amount lies within a range, for
// all or chosen parties, in one of twelve report files by the columns, details and reference
// account wanted.
class frmAmountSelectionRangeReport : public QWidget {
    Q_OBJECT
public:
    frmAmountSelectionRangeReport();

    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FrameAmount;
    QLineEdit *txtAmountSelectionFrom, *txtAmountSelectionTo;
    QGroupBox* FrameParty;
    QRadioButton* optAllParty;
    QPushButton* cmdSelectiveParty;
    QGroupBox* FrameColumns;
    QRadioButton *optDebitColumn, *optCreditColumn, *optBothColumn;
    QGroupBox* FrameDetails;
    QRadioButton *optDetailsNo, *optDetailsYes;
    QGroupBox* FrameReference;
    QRadioButton *optRefNo, *optRefYes;
    QPushButton *cmdOnline, *cmdReport, *cmdExit;

    ReportRunner Runner;
    // "Debit", "Credit" or "Both", as the last column option clicked.
    QString ColumnWord;

    AmountSelectionRange::Columns CurrentColumns() const;
    QString SelectionFormula() const;
    bool ValidateReport();
    void Report();

private:
    void BuildLayout();
    void ChooseParties();
};
