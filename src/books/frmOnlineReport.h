#pragma once

#include "books/EditingLedger.h"
#include "books/LedgerGridSources.h"
#include "common/ReportRunner.h"

#include <QWidget>
#include <memory>
#include <optional>

class PagedRows;
class FlexGrid;
class MissingLines;
class QLabel;
class QLineEdit;
class QPushButton;

// The editing-entry ledger: one account's ledger for a period as a grid, with the balance
// brought forward, the period's totals and the current balance. Enter or a double click opens
// the line's voucher or bill in its entry window; the grid is built again whenever it becomes
// the active window, so a change saved there shows on return. The account and period come from
// the source of the report kind the window opened with, which it keeps for its whole life.
// A long ledger's lines are read a page at a time as they are shown, and counted meanwhile, on
// threads of their own: the totals and the current balance show once every line is counted, and
// nothing on the screen waits for the database (lines held back by another workstation's lock
// show blank and come once it goes, the busy box standing meanwhile, as over every wait for a
// lock). Lines changed at another workstation since the grid was built are seen while it is
// shown: it is built again then, on the same row.
// A build that cannot read its lines as the window loads leaves it unopened; later, the window
// says in its own area that its lines are missing, offers to read them again, and neither prints
// nor exports until they are read.
class frmOnlineReport : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    frmOnlineReport();

    QLabel* lblBalBroughtForward;
    QLineEdit* txtBalBroughtForward;
    QLabel* lbDrCr;
    MissingLines* LinesMissing;
    FlexGrid* MSHFlexGrid1;
    QLabel *lblDebitTot, *lblCreditTot, *lblBalance;
    QLineEdit *txtDebitTot, *txtCreditTot, *txtBalance;
    QLabel* lbBalanceDrCr;
    QPushButton *cmdReport, *cmdExportxls, *cmdExit;
    // The serial of the line being opened.
    QString Tag;
    ReportRunner CrystalReport1;

    const QString& Kind() const { return kind_; }
    // The account and period of the last build.
    const std::optional<LedgerGridAccount>& Account() const { return account_; }
    // The last build's lines read a page at a time (from an EditingLedgerPages); nullptr when
    // they were read whole.
    const std::shared_ptr<PagedRows>& Pages() const { return pages_; }

    // Builds the ledger of the source's account and period now (OpenGridRecordSetFillGrid).
    void FillGrid();
    void OpenGridRecordSetFillGrid();
    void GridDimensions();
    // No lines: the titles alone.
    void ClearGrid();
    // Opens the current line's document.
    void GetNameFromGrid();
    // The last build's lines straight to the printer, as the ledger report prints them.
    void Print();
    void Export();

    // Shows the grid for that kind, built afresh: a grid open under another kind closes first.
    static frmOnlineReport* Show(const QString& kind);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void ShowBalance(QLineEdit* box, QLabel* side, const QString& text);
    // The lines of a build read a page at a time: bound on the row and top row of the last build
    // (`again` when it showed lines), their boxes, and the build again when they change.
    void BindPages(const std::shared_ptr<PagedRows>& pages, int row, int top, bool again);
    // Every line counted: the totals, the current balance and the fitted widths.
    void ShowCounted();
    void ShowFigures(const EditingLedger::Figures& f);
    void ClearBoxes();
    // The lines could not be read (told, and noted in LinesMissing): the grid and the boxes
    // emptied.
    void LinesNotRead();

    QString kind_;
    std::optional<LedgerGridAccount> account_;
    std::shared_ptr<PagedRows> pages_;
    bool exporting_ = false;
    // The widths wait for the pages of the lines holding the widest values.
    bool fitPending_ = false;
    bool built_ = false; // the last build read its lines
    bool placed_ = false;
    int builds_ = 0;
};
