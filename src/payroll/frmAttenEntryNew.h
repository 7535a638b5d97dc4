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

// "Attendance Entry": a month of attendance as one sheet, a row per employee and a column per
// day, marked through the grid's popup menu and written with Update. The loading and the merge
// into the stored lines are AttendanceMonth's.
class frmAttenEntryNew : public QWidget {
    Q_OBJECT
public:
    frmAttenEntryNew();

    QComboBox* cboMonth;
    QLineEdit* txtYear;
    DataCombo* dbcEmpType;
    QPushButton* cmd; // "Re&fresh"
    QPushButton* cmdGetEmployeeName;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;
    QGroupBox* FrameGrid;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtDaysTot;
    QLineEdit* txtAmtTot;
    QMenu* mnuAtten;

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
    QString ConfirmNotSaved() { return QStringLiteral("YES"); }

    // The popup's items.
    void ValueOne();
    void AnyValue();
    void BlankValue();
    void ChangeEmployeeRate();
    // Writes the text into every selected day cell, hidden rows included.
    void SetSelectedDays(const QString& text);

    // The sheet's rows as the grid holds them.
    std::vector<AttendanceMonth::Row> GridRows() const;
    const AttendanceMonth& Loaded() const { return month_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool GetMonthDates();
    void ApplyEmployeeTypeFilter();
    void WriteRow(int r, const AttendanceMonth::Row& row);
    bool CheckMonth();
    bool CheckYear();

    AttendanceMonth month_;
};
