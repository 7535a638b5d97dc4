#pragma once

#include "payroll/AttendanceMonth.h"

#include <QPoint>
#include <QWidget>
#include <utility>
#include <vector>

class DataCombo;
class FlexGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TypedChanges;

// "Attendance Entry": a month of attendance as one sheet, a row per employee and a column per
// day, marked through the grid's popup menu (the Menu key too) or typed into a day's cell, and
// written with Update. The loading and the merge
// into the stored lines are AttendanceMonth's.
class frmAttenEntryNew : public QWidget {
    Q_OBJECT
public:
    frmAttenEntryNew();

    QComboBox* cboMonth;
    QLineEdit* txtYear;
    DataCombo* dbcEmpType;
    QPushButton* cmd; // "Refres&h"
    QPushButton* cmdGetEmployeeName;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;
    QGroupBox* FrameGrid;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtDaysTot;
    QLineEdit* txtAmtTot;
    QMenu* mnuAtten;
    // Takes a value typed into a day's cell; Enter writes it there and goes down a row.
    QLineEdit* txtDay;

    // Columns before the first day.
    static constexpr int FirstDayColumn = 7;

    void LoadRecord();
    void UpdateRecord();
    bool ValidateRecord();
    // Appends the employee of the code (row 1 while it is blank); an employee already in the
    // grid is not added again, the grid goes to that row.
    void FillNewEmpNamesInGrid(const QString& code);
    void GridDimAndTitle();
    void ClearGrid();
    void FillTheRowNo();
    void GetGridBackColour();
    void ComputeRowTotals();
    void GridTotals();
    // The totals after cells changed; when an amount would be beyond the books the changed
    // cells (as they were before) are put back and the range message is shown.
    void TotalsOrUndo(const std::vector<std::pair<QPoint, QString>>& before);
    // Leaving the sheet (Refresh, a close): days, rates or employees typed or chosen since it was
    // loaded or updated are asked about first with the unsaved-entry question; "YES" or "NO".
    QString ConfirmNotSaved();

    // The popup's items.
    void ValueOne();
    void AnyValue();
    void BlankValue();
    void ChangeEmployeeRate();
    // Writes the text into every selected day cell, hidden rows included.
    void SetSelectedDays(const QString& text);

    // The popup menu at a point of the grid's viewport, its first item current.
    void PopupMenu(const QPoint& at);
    // Typing into the current day cell starts with this text in the box over it; false when the
    // current cell is not an employee's day.
    bool BeginTyping(const QString& text);
    // What the box holds goes into its cell (blank for nothing or 0), as "Value = (Any Value)"
    // takes it; a text that is no number is refused with its message and the box keeps it.
    // `down` moves to the next shown employee's same day.
    bool TakeTyped(bool down);

    // The sheet's rows as the grid holds them.
    std::vector<AttendanceMonth::Row> GridRows() const;
    const AttendanceMonth& Loaded() const { return month_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AttendanceMonth::Row RowAt(int r) const;
    bool IsDayCell(int r, int c) const;
    bool GetMonthDates();
    void ApplyEmployeeTypeFilter();
    void WriteRow(int r, const AttendanceMonth::Row& row);
    bool CheckMonth();
    bool CheckYear();

    AttendanceMonth month_;
    TypedChanges* changes_;
    QPoint typing_; // the cell the box stands on (column, row)
    bool taking_ = false;
};
