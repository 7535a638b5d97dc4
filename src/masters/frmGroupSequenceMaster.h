#pragma once

#include "masters/GroupSequence.h"

#include <QWidget>

class FlexGrid;
class QPushButton;

// "Group Sequence Master": the groups in their report order, moved up and down one place at a
// time; every press stores the whole order.
class frmGroupSequenceMaster : public QWidget {
    Q_OBJECT
public:
    frmGroupSequenceMaster();

    FlexGrid* FlexGrid1;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdExit;

    void MoveUp();
    void MoveDown();
    // Every group row of the grid stored with its row number as its place.
    void SaveGroupSequence();

private:
    void SetGroupSequenceGridTitles();
    void FillGroupSequenceGrid();
    // Exchanges the group of row `a` with that of row `b` (the row numbers stay) and selects `b`.
    void Exchange(int a, int b);
    GroupSequence::Row GroupAt(int row) const;
    void WriteGroup(int row, const GroupSequence::Row& group);
    void SelectAcross(int row);
    int GroupRows() const;
};
