#pragma once

#include <QWidget>

class FlexGrid;
class MissingLines;
class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

// The chart of accounts as a tree of group categories, groups and accounts. An account chosen
// lists all its ledger rows in the grid beside the tree, with its opening balance, credits,
// debits and closing balance in the status bar; a row of the grid opens its document. Rows that
// cannot be read are said to be missing above the grid, which offers to read them again.
class frmAccountTreeView : public QWidget {
    Q_OBJECT
public:
    frmAccountTreeView();

    QMenuBar* MenuBar;
    QAction* mnuExit;
    QTreeWidget* TreeView1;
    MissingLines* LinesMissing;
    FlexGrid* MSHFlexGrid1;
    QStatusBar* StatusBar1;
    QLabel* Panels[5];

    // The image a node shows: "BooksClosed", "BooksOpened" or "BooksAccount".
    static QString ImageKey(const QTreeWidgetItem* node);

    // The grid and panels 2 to 5 for the current node: an account's rows and figures, or empty.
    void OpenGridRecordSetFillGrid();
    void GridDimensions();
    void ClearGrid();
    // Opens the document of the grid's current row.
    void GetNameFromGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTree();
};
