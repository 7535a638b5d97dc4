#pragma once

#include "common/LedgerSearch.h"

#include <QPointer>
#include <QWidget>

class FlexGrid;
class MissingLines;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

// The search panel: ledger rows of the open company found by any mix of four filters, listed in
// date order; Enter or a double-click on a row opens the row's document in its own entry window.
// The search runs again every time the panel becomes the active window; rows it cannot read are
// said to be missing above the grid, which offers to read them again.
class frmSearchPanel : public QWidget {
    Q_OBJECT
    // The serial of the row last opened, read by the receiving window while it loads.
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    frmSearchPanel();

    QGroupBox* FrameSelect;
    QComboBox* dbcAccName;
    QLineEdit* txtNarration;
    QLineEdit* txtChqVouNo;
    QLineEdit* txtTrnAmt;
    QPushButton* cmdReport;
    MissingLines* LinesMissing;
    FlexGrid* MSHFlexGrid1;
    QPushButton* cmdExit;
    QString Tag;

    LedgerSearchFilters Filters() const;
    // Runs the search with the filters as they stand and shows its rows.
    void Search();
    // Opens the document of the grid's current row (nothing for a type no window opens).
    void OpenDocument();
    void Exit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void FillAccountNames();
    void SetWidths();
    void PlaceInMainWindow();
    void Activated(QMdiSubWindow* window);

    bool placed_ = false;
    // A key acts on its release only when it was also pressed in the grid, so that a key pressed
    // in another window (Esc closing a voucher) does not act here when the focus comes back.
    int pressedInGrid_ = 0;
    QPointer<QMdiSubWindow> lastActive_;
};
