#pragma once

#include "common/OnLineModes.h"

#include <QWidget>
#include <functional>
#include <optional>

class FlexGrid;
class MissingLines;
class QPushButton;

// The on-line search grid: the documents a report would list with its current choices, one
// row per line, from which a double click or Enter opens the row's document in its entry
// window. The grid keeps the mode (OnLineMode) and the query of the report that opened it for
// its whole life, and lists afresh each time it becomes the active window, so a change saved
// in the entry window shows on return. Rows it cannot read as it loads leave it unopened; later,
// it says above the grid that they are missing and offers to read them again.
class frmOnLine : public QWidget {
    Q_OBJECT
public:
    frmOnLine();

    MissingLines* LinesMissing;
    FlexGrid* MSHFlexGrid1;
    QPushButton* cmdExit;
    // The serial of the row being opened.
    QString Tag;

    // The key it was opened with.
    const QString& Mode() const { return mode_; }

    // Runs the query fixed when the window loaded and binds the grid to its rows.
    void FillGrid();
    // The fixed first column.
    void LoadGridDimensions();
    // Opens the current row's document in the mode's entry window.
    void GetNameFromGrid();
    // Opens the document of the serial in the mode's entry window: shown there, or the window
    // does not stay (a serial deleted elsewhere, a lock that kept its rows out). With `shown`, what
    // the row showed of it: a document that no longer stands so (its serial drawn again by another
    // document, or changed since) is told as changed by another user, and the rows are read again.
    void OpenEntry(const QString& serial, const std::function<bool(const Database&)>& shown = {});

    // What an "&Editing Entry" button does after its checks: the grid for that key, loaded
    // afresh (a grid open for another report, or for earlier choices, closes first).
    static frmOnLine* Open(const QString& mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Place();

    QString mode_;
    std::optional<OnLineQuery> query_;
    bool placed_ = false;
};
