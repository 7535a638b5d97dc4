#pragma once

#include <QString>
#include <functional>

class FlexGrid;

// Copies every cell of a report grid into a new spreadsheet workbook and opens it with the
// desktop's program for spreadsheets: cell (r, c) of the grid goes to sheet row r + 2, column c
// (row r + 4 when the grid's first column holds text that the title or sub-title would be written
// over);
// A1 holds the company's name, A2 the title (when not empty) and A3 the sub-title, all bold; the
// grid's title row is bold with thin borders; columns are as wide as their texts; numbers are
// numbers, and dates (in the settings' short date format) dates shown in that format. The user
// chooses the workbook's file (the title's name in the documents folder is proposed); its path
// is answered, "" when cancelled or when it could not be written (told with the reason). When
// no program opens it the user is told where it is. A grid whose rows are read a page at a time
// and change in the database under the export (FlexGrid::RowsChanged) has them read afresh by
// `readAgain` (false: they could not be) and the workbook begun again, a few times at most; then
// the database is told busy and nothing is written.
QString ExportGridToExcel(const FlexGrid& grid, const QString& companyName, const QString& title,
    const QString& subTitle, const std::function<bool()>& readAgain = {});

// Opens a file with the desktop's program for it; true when one took it. Tests put their own.
using SpreadsheetOpener = std::function<bool(const QString& path)>;
// nullptr: the desktop's default program.
void SetSpreadsheetOpener(SpreadsheetOpener opener);
