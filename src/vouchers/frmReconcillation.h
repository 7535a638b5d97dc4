#pragma once

#include "common/ReportRunner.h"
#include "vouchers/Reconciliation.h"

#include <QWidget>
#include <vector>

class DatePicker;
class FlexGrid;
class MissingLines;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The bank reconciliation of one account: its ledger rows of the period in a grid, a date typed
// over column 12 row by row, the balances that follow and the statement of postings not yet
// cleared. The account and period are read from the selection window (frmOnLineEdit, found by
// name) each time the window lists, totals, stores or prints. Rows a view cannot read are said to
// be missing above the grid, which offers to read them again; no statement is printed meanwhile.
class frmReconcillation : public QWidget {
    Q_OBJECT
public:
    frmReconcillation();

    // Grid columns (column 0 is fixed and hidden).
    enum GridColumn {
        ColType = 1,
        ColSrNo = 2,
        ColTrnDate = 3,
        ColChqDdNo = 4,
        ColAccCode = 5,
        ColName = 6,
        ColCode = 7,
        ColParty = 8,
        ColDebit = 9,
        ColCredit = 10,
        ColReconciled = 11,
        ColReconciledDate = 12,
        ColDescription = 13,
        ColBillVouNo = 14,
        ColRowId = 15, // the ledger row's own key, hidden
        ColumnCount = 16,
    };

    MissingLines* LinesMissing;
    FlexGrid* MSHFlexGrid1;
    DatePicker* dtGridDt;
    QGroupBox* FrameView;
    QRadioButton *optReconciled, *optNotReconciled, *optAll;
    QLineEdit *txtDebitTot, *txtCreditTot, *txtBalBroughtForward, *txtBalance;
    QLineEdit *txtDebitReconcillation, *txtCreditReconcillation;
    QLineEdit *txtDebitReconcillationBal, *txtCreditReconcillationBal;
    QLineEdit* txtPenidngBalance;
    QLabel* lblPenidngBalance;
    QLineEdit *txtRangeDebitReconcillation, *txtRangeCreditReconcillation;
    QPushButton* cmdReport;
    QPushButton* cmdExit;

    // The selection window's account, name and period; the last ones read when it is gone.
    ReconciliationPeriod ReadSelection();
    ReconciliationView CurrentView() const;

    void FillGrid();
    void GridDimensions();
    void BalReconcillation();
    // The view's rows and the balances, read again (a view chosen, Read Again); rows that cannot
    // be read leave the grid with its titles alone and the note shown.
    void ReadView();
    // Shows the date picker over the current cell and gives it the focus.
    void PlaceDatePicker();
    // Enter/Down (+1, hides the should-be balance) and Up (-1): stores the picker's date in the
    // current row and moves.
    void StoreAndMove(int step, bool hideShouldBe);
    void PrintStatement();

    const std::vector<ReconciliationLine>& Lines() const { return lines_; }
    ReportRunner Runner;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void ViewChanged();
    void ColourCell(int row, int col, const QDate& date);
    bool Updatetbl_TrnMan(int row, const QDate& date);
    void PlaceInMainWindow();

    ReconciliationPeriod period_;
    std::vector<ReconciliationLine> lines_;
    Money balance_;
    bool placed_ = false;
};
