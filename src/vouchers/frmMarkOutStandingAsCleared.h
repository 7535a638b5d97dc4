#pragma once

#include "vouchers/MarkOutStandingAsCleared.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class MissingLines;
class QLabel;
class QLineEdit;
class QPushButton;

// Marks the chosen party's bills of one book cleared, or takes the mark away, a row at a time;
// the book comes from OnLineMode when the window opens. Bills that cannot be listed are said to
// be missing above the grid, which offers to list them again.
class frmMarkOutStandingAsCleared : public QWidget {
    Q_OBJECT
public:
    frmMarkOutStandingAsCleared();

    const MarkOutStandingAsCleared::Book& Book() const { return *book_; }

    QLabel* lblTitle;
    QLineEdit* txtCode;
    QLineEdit* txtName;
    QPushButton* cmdGetPartyName;
    DatePicker* dtFrom;
    DatePicker* dtTo;
    MissingLines* LinesMissing;
    FlexGrid* MSHFlexGrid1;
    QPushButton* cmdClear;
    QPushButton* cmdUnClear;
    QPushButton* cmdExit;

    // Lists the party's bills of the book between the dates.
    void FillGrid();
    // The same, a failure told and the grid left empty under the note.
    void ReadBills();
    // "&Clear" and "&UnClear" on the grid's current row.
    void MarkCurrentRow(bool cleared);

private:
    void GridDimensions();

    const MarkOutStandingAsCleared::Book* book_;
};
