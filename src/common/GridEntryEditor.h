#pragma once

#include "common/LineColumns.h"
#include "common/ProposedText.h"
#include "platform/Dialogs.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class DatePicker;
class FlexGrid;
class MasterFormProtocol;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The line grid of entry windows with one edit box floating over the current cell: the grid is
// never edited in place; the box takes the typing and writes it into the cell on Enter. Each
// window supplies its columns, lookups, formats, computed columns, totals and rules.
class GridEntryEditor : public QObject {
    Q_OBJECT
public:
    struct Column {
        enum class Kind {
            RowNo, // column 0: the line's number
            Code, // hidden code of the line's lookup
            Text, // typed freely
            // Filled only through the lookup dialog: Enter opens it, on the rows that begin with
            // what was typed in the cell.
            Lookup,
            Numeric, // "#0.00" (or Decimals places; below 0 as typed); empty becomes 0
            YesNo, // "Y" or "N"
            Computed, // worked out by the window; the box passes over it
            // A date in the short date format: Enter from the column before opens the date
            // picker over the cell; Enter in the picker writes its date (empty when unticked).
            Date,
        };
        QString Title;
        int WidthTwips = 1000; // 0 hides the column
        Kind Type = Kind::Text;
        QString LookupKind;
        int Decimals = 2;
        bool ZeroIsEmpty = false; // a 0 typed here empties the box and stays
        bool Carried = false; // copied from the row above into an added row
        // Left or right; none: numeric and computed columns right, the others left.
        Qt::Alignment Align {};
        bool EmptiesNextBox = false; // Enter here brings the box to the next column empty
        // A typed column whose text is stored as a number: only a number is taken from the box
        // ("Invalid Number : <text>"), so that what is stored is what the cell shows.
        bool Number = false;
        // The arrows pass over it to the cell beyond (a cell that sends the box elsewhere, which
        // would otherwise stop them there).
        bool ArrowsPass = false;
        // A typed column stored as text that holds a date: only a real date in the short date
        // form, or nothing, is taken (LineColumns::DateTextRefusal, named by its heading); what
        // else was typed stays in the box for correcting.
        bool DateText = false;
        // A numeric column keeping more places than it shows at least (a rate: RatePlaces); of
        // one kept as typed, the most places it stores (an amount: AmountPlaces).
        int MaxDecimals = -1;
    };

    GridEntryEditor(QWidget* form, FlexGrid* grid, QLineEdit* box, QString title, int firstTypedColumn = 2);

    void SetColumns(std::vector<Column> columns);
    // A line table's columns, each edited as `editing` says (its kind, lookup, decimals...); the
    // headings and widths are the table's.
    template <class Line> void SetColumns(const LineTable<Line>& table, std::vector<Column> editing)
    {
        for (size_t c = 0; c < editing.size() && c < table.Columns().size(); ++c) {
            editing[c].Title = table.Columns()[c].Title;
            editing[c].WidthTwips = table.Columns()[c].WidthTwips;
        }
        SetColumns(std::move(editing));
    }
    // Every shown column made at least as wide as its heading and contents need in the grid's
    // font; what that adds is taken from column `giver` while it keeps what it needs itself, so
    // the grid keeps its width. Widths in twips can cut a heading the designer's font did not.
    // A giver of -1: no column gives up room.
    void FitHeadings(int giver);
    const std::vector<Column>& Columns() const { return columns_; }
    // The decimal places a figure typed into a cell of the column may have (its form, or more for a
    // rate, up to its MaxDecimals for one kept as typed); -1 for a column that keeps whatever is
    // typed, or holds no figure.
    int PlacesKept(int column) const;

    // The shared members.
    void GridDimAndTitle();
    void MoveGridTextBox();
    void MoveTextBoxToNextCol();
    void FillTheRowNo();
    void ClearGrid();
    void GridTotals();
    // Puts a typed value into a cell, then the line's computed columns and the totals. A value
    // or total beyond the books puts the cell back as it was and shows the range message; false.
    bool CommitCell(int row, int col, const QString& text);
    // What was typed in the box (or chosen in the date picker) goes into its cell as Enter puts
    // it there, without moving on: the way Tab, a click elsewhere, Save and Update leave a cell.
    // A text the cell refuses gets its message, the cell stays as it was and the focus in the
    // box; false. Whatever the box shows then is what its cell holds.
    bool TakeBox();
    // How an Enter step refuses what was typed: its message, and the box showing its cell's text
    // again, selected for typing over.
    void Refuse(const QString& text, MsgIcon icon = MsgIcon::Information, const QString& title = {},
        bool keepTyped = false);
    // True while a cell is taken without moving on: an Enter step writes its cell and goes no
    // further (no lookup, no question, no next cell or line).
    bool Leaving() const { return leaving_; }
    bool ValidateGrid();
    bool VerifyGridTable(int row, QString& message);
    // A new document: the grid cleared, "1" in the first line, the box hidden.
    void NewDocument();
    // Deletes a line as the right click's Yes does (after the guard).
    void DeleteRow(int row);
    // The lookup dialog's choice: code and name into the current line's code and name columns,
    // then the box moves past them.
    void TakeLookup(const QString& code, const QString& name);
    // The line is done: totals, line rules, then the next line or "Add Another Record...?" (a
    // window's own Enter step ends a line with it).
    void FinishLine();
    // Starts typing at this cell (first column of a line, after the header fields): the box
    // is placed there and takes the focus. MoveGridTextBox only places it: while the grid has
    // the focus the arrows move the cell and the box follows, Esc goes back into the box.
    void BeginAt(int row, int column);
    // Puts the box (and the date picker) away; keys the box still holds after the step go to the
    // grid.
    void HideBox();
    // The date picker placed over the current cell as the box would be: the cell's date, or
    // unticked on today's date when the cell holds none; it takes the focus.
    void MoveDatePickerToCell();
    // The picker of the date columns ("dtGridDt"); nullptr without a date column.
    DatePicker* Picker() const { return picker_; }
    // A stored document's lines: one row each (one empty row when none), their cells from
    // `firstColumn` on, the line numbers, the current cell on the first line's `column`.
    void ShowLines(const std::vector<QStringList>& lines, int firstColumn, int column);
    // The current line, 0-based; the first while no line is current.
    size_t CurrentLine() const;
    // Every button of the protocol but `except` puts the box away when pressed, unless the
    // button's own step put the keys into the box (a refusal naming a line's cell).
    void HideOnButtons(const MasterFormProtocol& protocol, int except = -1);
    // Number of line rows and whether a line is empty.
    int LineCount() const;
    // Some line holds text from this column on (what was typed into a new document).
    // A column of proposed values (a Yes/No default) can be left out, as nobody typed it.
    bool HasTypedCells(int fromColumn, int proposedColumn = -1) const;
    // The line rows a document takes: all of them but a last row added and left empty (no text
    // from this column on, the proposed column aside), unless it is the only one.
    int EnteredLineCount(int fromColumn, int proposedColumn = -1) const;

    // Cells of a line worked out from others of it (an amount from its quantity and rate, pieces
    // from the finished ones). A figure put into a factor counts as typed: `work(row, factor)`
    // writes the results whenever a factor cell of the line changes, however it came (typed, a
    // lookup's pick, a rate the program proposes, a carried cell), and again when Enter confirms
    // a factor; the totals follow. Lines shown as stored keep theirs (ShowingStored). A result
    // may be another relation's factor.
    struct Relation {
        std::vector<int> Factors;
        std::vector<int> Results;
        std::function<void(int row, int factor)> Work;
    };
    void Follows(
        std::vector<int> factors, std::vector<int> results, std::function<void(int row, int factor)> work);
    const std::vector<Relation>& Relations() const { return relations_; }

    // A column the program proposes into (a lot's rate, a line's lot number or round), and the
    // columns of the line its proposals are read from (the line's lot, item, job; none for a
    // proposal no fact of the line gives).
    void Proposes(int column, std::vector<int> facts);
    // The proposed columns with their facts.
    const std::map<int, std::vector<int>>& ProposedColumns() const { return proposed_; }
    // A proposal for a cell (a lot's rate; the rate of the line's item for its job), each of its
    // sources a `source`, a higher number above a lower; `text` nullopt or empty: the source has
    // none now. The cell shows the proposal of the highest source that has one, as the one rule of
    // ProposedText reads it: over an empty cell or the program's own proposal, never over a
    // figure typed or a stored line's own while the line keeps its facts (a stored line back on
    // its own facts shows its own figure again), and never a proposal of nothing. Whether the
    // proposal was written.
    bool Propose(int row, int column, int source, const std::optional<QString>& text);
    // The document shown is a stored one (`stored`: every line's cells are its stored texts, what
    // was typed or proposed before now stands stored), or a new one.
    void ShownAsStored(bool stored);

    // What the window plugs in.
    std::function<void()> Totals; // sums into the total boxes
    std::function<void(int row, QStringList& messages)> RowRules; // rules of one line
    std::function<void(QStringList& messages)> GridRules; // rules across lines
    std::function<bool(int row, QString& message)> RowDeleteGuard; // VerifyGridTable
    std::function<void(int row)> Recompute; // after a typed cell is put in (Follows: computed columns)
    std::function<void(int from, int to)> CarryOver; // default: carried columns
    std::function<bool(int column)> EnterStep; // the window's own Enter
    std::function<void()> AfterLastLine; // No to "Add Another...?"
    QString AddAnotherText = QStringLiteral("Add Another Record...?");
    bool GuardMessageAlone = false; // refused delete shows the guard's message alone
    std::vector<int> HideBoxOnClickColumns;
    bool FirstColumnClickHidesBox = true; // a click on column 1 (a lookup column) hides the box
    // A column closed to the lines now (the journal's column on the main account's side): the box
    // never stands there, however the cell is reached, so Enter and typing on it are refused with
    // the sign rather than typed into a box whose text is never taken.
    std::function<bool(int column)> ColumnClosed;
    QString UpdateInProgress; // "YES" while a document is rewritten: line rules pass
    QString GridValidationMessage;

    FlexGrid* Grid() const { return grid_; }
    QLineEdit* Box() const { return box_; }
    const QString& Title() const { return title_; }
    int FirstTypedColumn() const { return firstTyped_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Walkable(int column) const;
    bool Passed(int column) const; // ArrowsPass
    bool Closed(int column) const; // ColumnClosed
    // Left or Right in the box at the edge of its text (or over its cell's text untouched) goes to
    // the cell before or after; false when the key is the box's own.
    bool ArrowToCell(const QKeyEvent* key);
    void EnterInBox();
    // TakeBox; `quiet` (the focus has gone elsewhere): a refusal is told once the focus has
    // settled, and the box shows its cell's text again.
    bool Take(bool quiet);
    void TellRefusal();
    // The focus left the box or the picker by the user's hand (a click, Tab, a shortcut key),
    // for a control outside the grid.
    static bool ByTheUser(Qt::FocusReason reason);
    bool LeavesTheLines() const;
    bool IsLastColumn(int col) const;
    bool RowHasText(int row, int fromColumn, int proposedColumn) const;
    Column::Kind KindOf(int col) const;
    void AskDeleteRow();
    // Tab or Shift+Tab in the grid, its box or its date picker: the focus goes to the window's control after
    // (or before) the grid in the Tab order; true when the key was one of them.
    bool LeaveLines(const class QKeyEvent* key);
    bool KeyInGrid(class QKeyEvent* key);
    bool KeyInPicker(class QKeyEvent* key);
    void HidePicker();
    void EnterInPicker();
    QString PickerText() const; // the picker's date in the short date form; "" unticked
    // The relations of a factor cell: worked out, and by a road other than Enter the totals too.
    void FactorChanged(int row, int column);
    void Follow(int row, int factor);

    QWidget* form_;
    FlexGrid* grid_;
    QLineEdit* box_;
    QString title_;
    int firstTyped_;
    std::vector<Column> columns_;
    bool placing_ = false;
    // How often BeginAt placed the box for typing, and that count as a button was pressed: a
    // button whose own step placed it (a refusal naming a line's cell) leaves it there.
    int placements_ = 0;
    int placedAtPress_ = 0;
    DatePicker* picker_ = nullptr;
    QString pickerShown_; // the date the picker was placed with
    bool typed_ = false; // the box was typed into since it was placed
    bool leaving_ = false;
    bool quiet_ = false;
    bool refused_ = false;
    std::optional<MessageRequest> untold_; // a refusal waiting to be told
    bool telling_ = false;
    std::vector<Relation> relations_;
    // What each source proposes for a cell, and what the user did there.
    struct Proposal {
        std::map<int, QString> Sources;
        bool Typed = false; // the user typed a text over it
        bool Released = false; // the user typed over or emptied its stored text
    };
    std::map<std::pair<int, int>, Proposal> proposals_;
    std::map<int, std::vector<int>> proposed_; // Proposes
    std::map<int, QStringList> stored_; // each line's cells as stored, by row
    ProposalTarget TargetOf(int row, int column) const;
    // What the box brings into its cell was typed there (or the cell emptied).
    void NoteTyped(int row, int column);
    // A stored line back on its own facts: its stored text in the cell, with what it works out.
    void ShowStoredAgain(int row, int column);
    bool emptied_ = false; // the last key typed left the box empty
    std::vector<bool> following_; // a relation working its line out
    int committingRow_ = -1, committingColumn_ = -1; // the cell CommitCell puts in
};
