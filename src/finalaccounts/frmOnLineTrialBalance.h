#pragma once

#include <QDate>
#include <QWidget>

class FlexGrid;
class MissingLines;
class QPushButton;

// The editing-entry trial balance: every account's opening, debit, credit and closing figures up
// to the selection window's as-on date, from which Enter or a double click opens the account's
// editing-entry ledger from the year's start. The trial balance runs again whenever the window
// becomes the active one, so the figures follow what was saved meanwhile; figures it cannot read
// are said to be missing above the grid, which offers to read them again.
class frmOnLineTrialBalance : public QWidget {
    Q_OBJECT
public:
    frmOnLineTrialBalance();

    MissingLines* LinesMissing;
    FlexGrid* MSHFlexGrid1;
    QPushButton* cmdExit;

    // Runs the trial balance to the as-on date and lists it; when its table is in use elsewhere
    // the grid keeps what it showed.
    void FillGrid();
    void GridDimensions();
    // The current row's account into the selection window, and its ledger shown.
    void GetNameFromGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QDate asOn_;
    int pressedInGrid_ = 0;
    bool placed_ = false;
};
