#pragma once

#include <QWidget>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The balance sheet of the last build as a grid, liabilities on the left and assets on the right,
// with both sides' totals and their difference. Enter or a double click on an account opens its
// ledger in the editing-entry grid, which builds the sheet afresh when it closes; the preview
// takes that grid with it when it closes.
class frmBalansheetPreview : public QWidget {
    Q_OBJECT
public:
    frmBalansheetPreview();

    QLabel* lblTitle;
    QLabel *lblLiabilities, *lblAssets;
    FlexGrid* MSHFlexGrid1;
    QLabel *lblTotDebit, *lblTotCredit;
    QLineEdit *txtTotDebit, *txtTotCredit;
    QLabel* lbDiffrentAmt;
    QPushButton* cmdExportxls;
    QPushButton* cmdExit;
    // The chosen account, read by the editing-entry grid.
    QLineEdit *txtSearchAccName, *txtSearchAccCode;

    void GridDimAndTitle();
    // The grid from tbl_TempTFormatBalanceSheetFinal, then its totals.
    void FillGrid();
    // The account lines of each side added up (headings' group totals left out); the difference
    // is the assets less the liabilities.
    void GridTotals();
    // The selected cell's account name into txtSearchAccName.
    void SelChange();
    // The account named in txtSearchAccName opened in the editing-entry grid.
    void OpenLedger();
    // The grid into a workbook under the title "Balance Sheet" and what the sheet is (its date,
    // when the balance sheet window that built it is open).
    void Export();
    // True while the preview closes the ledger opened from it: that ledger then builds nothing.
    static bool ClosingLedger();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};
