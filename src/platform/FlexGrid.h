#pragma once

#include "platform/Recordset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QElapsedTimer>
#include <QMap>
#include <QPixmap>
#include <QTableView>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class PagedRows;
class Recordset;
class Value;

// Cells of a grid: one text per cell in one flat array (no object per cell), with fixed
// (title) rows and columns at the top and left as the line and report grids have them.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr);
    ~FlexGridModel() override;

    // The rows there: rows bound a page at a time as counted so far (nothing waits for a count).
    int Rows() const;
    // The same without taking the rows counted since the views were last told.
    int RowsSoFar() const { return rows_; }
    // Rows bound a page at a time are still being counted.
    bool Counting() const;
    int Cols() const { return cols_; }
    void Resize(int rows, int cols);
    // Replaces the cells at once, row by row (`cells` holds rows * cols texts): one reset of the
    // views instead of a change per cell.
    void Assign(int rows, int cols, std::vector<QString> cells);
    // The title rows (`firstRow` of them) from `titles`, then one row per record of a snapshot,
    // its column k in column firstCol + k, the columns before it from `fixedTexts` (row by row).
    // A record's row is formatted only when one of its cells is first read or written, so that
    // a long list shows at once. `kinds` gives each record column's format: 0 text, 1 money
    // "#0.00", 2 short date, or a figure shown whole (BindRecordset's figure columns).
    void AssignBound(std::vector<QString> titles, Recordset records, int firstRow, int firstCol,
        std::vector<int> kinds, std::vector<QString> fixedTexts);
    // The same with rows read a page at a time as they are shown (see PagedRows): the rows counted
    // so far now, the others as they are counted. Their fixed columns are blank.
    void AssignPages(std::vector<QString> titles, std::shared_ptr<PagedRows> pages, int firstRow,
        int firstCol, std::vector<int> kinds);
    // The rows bound a page at a time, or nullptr.
    PagedRows* Pages() const;
    // The values row r's record was read with, each with its column's name, whatever its cells
    // show now; none for a row that holds no bound record, or whose page is not read yet.
    RecordCells BoundRecord(int r) const;
    // Rows bound a page at a time: takes the rows counted when row r is not among the rows yet.
    void Reach(int r) const;
    // Whether row r's texts are there: always, but for a row bound a page at a time whose page is
    // not read yet, which is then asked for (PageShown tells when it is there).
    bool RowThere(int r) const;
    // Whether the rows holding the widest texts of these columns (LongestRows) are all there; the
    // others are asked for.
    bool WidestRowsThere(const std::vector<int>& cols) const;
    // The texts of columns 0 to cols - 1 of `count` rows from firstRow on, row by row; none when
    // all are blank (as a ledger's fixed column is), so that binding a long list costs no text
    // per row for it.
    std::vector<QString> LeftTexts(int firstRow, int count, int cols) const;
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixed(int rows, int cols);

    // The first row below the titles whose text in column c is the longest (-1 when there is no
    // such row). Bound rows are judged from their values, unformatted: a long list is not
    // formatted to fit one column.
    int LongestRow(int c) const;
    // The same for each of `cols`, in one walk down a long list.
    std::vector<int> LongestRows(const std::vector<int>& cols) const;
    // Bound rows formatted so far (those shown, read or written).
    int FormattedRows() const;

    const QString& Text(int r, int c) const;
    // The same text; a bound row not formatted yet is formatted for this read only, so that a walk
    // over a long list (an export) keeps no text of it.
    QString PassingText(int r, int c) const;
    void SetText(int r, int c, const QString& text);
    void SetBackColor(int r, int c, const QColor& color);
    QColor BackColor(int r, int c) const;
    void SetForeColor(int r, int c, const QColor& color);
    void SetColAlignment(int c, Qt::Alignment a);
    Qt::Alignment ColAlignment(int c) const;
    void SetBold(int r, int c, bool bold);
    // A column drawn in Wingdings: its cells keep the character ("q", "þ") and show the
    // glyph's meaning ("☐", "☑") in a larger font.
    void SetColWingdings(int c, bool on);
    bool ColWingdings(int c) const;
    // What a cell shows: its text, or the glyph of a Wingdings column.
    QString DisplayText(int r, int c) const;
    // A picture drawn fitted into the cell in place of its text; a null one removes it.
    void SetPicture(int r, int c, const QPixmap& picture);
    QPixmap Picture(int r, int c) const;
    void ClearTexts();
    void InsertRow(int r, const QStringList& texts);
    void RemoveRow(int r);

    // Model rows and columns are the grid's non-fixed ones.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

Q_SIGNALS:
    // A page of rows bound a page at a time was read: its rows show their texts now.
    void PageShown(int page);

private:
    // The views are told that a page's rows have their texts.
    void ShowPage(int page);
    // A text written to a row whose page is not read yet.
    const QString& PendingText(int r, int c) const;
    qint64 Key(int r, int c) const { return qint64(r) * 1000000 + c; }
    // Rows bound a page at a time: those counted meanwhile join the grid's rows.
    void TakeCount();
    // A bound record's value.
    Value BoundValue(int i, int k) const;
    // Lets go of the bound rows.
    void DropBound();
    struct Bound;
    // Shows the rows bound, below the title rows `titles` holds, as the grid's `rows` x `cols`.
    void TakeBound(std::unique_ptr<Bound> bound, std::vector<QString> titles, int rows, int cols);
    // A bound row's texts (all `cols_` of them) written into `texts`.
    void FormatInto(int r, QString* texts) const;
    // A bound value as its column shows it.
    QString FormatValue(const Value& v, int kind) const;
    // LongestRows over the rows of bound columns; `consider` is told a column's place in `cols`, a
    // row and its text's length.
    template <class Consider> void LongestBound(const std::vector<int>& cols, Consider&& consider) const;
    // A bound row's cells, formatted on first use.
    std::vector<QString>& BoundRow(int r) const;
    // The bound rows below `keep` formatted into the cells, which then hold those rows only, and
    // the snapshot let go (before rows move or the grid changes size).
    void Unbind(int keep = INT_MAX);
    int rows_ = 0, cols_ = 0, fixedRows_ = 1, fixedCols_ = 0;
    std::vector<QString> cells_; // every row's, or only the title rows' while rows are bound
    std::unique_ptr<Bound> bound_;
    std::unordered_map<qint64, QColor> back_, fore_;
    std::unordered_map<qint64, bool> bold_;
    std::unordered_map<qint64, QPixmap> pictures_;
    std::vector<Qt::Alignment> align_;
    std::vector<bool> wingdings_;
};

// The line and report grid: a table view over FlexGridModel, addressed like the grids of the
// windows are (row 0 the titles, TextMatrix(r, c), Row/Col of the current cell, widths in twips).
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return model_->Rows(); }
    void SetRows(int rows);
    int Cols() const { return model_->Cols(); }
    void SetCols(int cols);
    int FixedRows() const { return model_->FixedRows(); }
    int FixedCols() const { return model_->FixedCols(); }
    void SetFixedRows(int rows);
    void SetFixedCols(int cols);

    QString TextMatrix(int r, int c) const;
    // What row r showed of its record, as read (FlexGridModel::BoundRecord).
    RecordCells BoundRecord(int r) const { return model_->BoundRecord(r); }
    // TextMatrix for a walk over every row: see FlexGridModel::PassingText.
    QString PassingText(int r, int c) const { return model_->PassingText(r, c); }
    void SetTextMatrix(int r, int c, const QString& text);
    // The current cell, in grid coordinates (titles included).
    int Row() const;
    int Col() const;
    void SetRow(int r);
    void SetCol(int c);
    void SetCurrentCell(int r, int c);
    // Makes the cell under a point of the viewport (a double click's) the current one; false
    // when no cell is there.
    bool SetCurrentCellAt(const QPoint& viewportPos);
    // The first row shown below the titles, and scrolling so that a row is that one.
    int TopRow() const;
    void SetTopRow(int r);

    int ColWidth(int c) const; // twips
    void SetColWidth(int c, int twips);
    // The width (twips) column c needs to show its heading and texts uncut in this font.
    int ColWidthNeeded(int c) const;
    // The same over every row, taking the longest text for the widest: for a column of one kind
    // of text (amounts, dates, serials), however far down its longest one stands.
    int ColWidthForLongest(int c) const;
    // The same for each of `cols`, the rows read once for all of them.
    std::vector<int> ColWidthsForLongest(const std::vector<int>& cols) const;
    void SetColAlignment(int c, Qt::Alignment a) { model_->SetColAlignment(c, a); }
    Qt::Alignment ColAlignment(int c) const { return model_->ColAlignment(c); }
    void SetCellBackColor(int r, int c, const QColor& color) { model_->SetBackColor(r, c, color); }
    QColor CellBackColor(int r, int c) const { return model_->BackColor(r, c); }
    void SetCellForeColor(int r, int c, const QColor& color) { model_->SetForeColor(r, c, color); }
    void SetCellBold(int r, int c, bool bold) { model_->SetBold(r, c, bold); }
    void SetColWingdings(int c, bool on = true) { model_->SetColWingdings(c, on); }
    QString DisplayText(int r, int c) const { return model_->DisplayText(r, c); }
    // Row heights in twips; row 0 is the titles' row.
    void SetRowHeight(int r, int twips);
    int RowHeight(int r) const;
    // A data row left out of sight (and of the frozen columns) or shown again.
    void SetRowHidden(int r, bool hidden);
    bool RowHidden(int r) const;
    // The first `cols` columns after the fixed ones stay in place while the others scroll
    // sideways beneath them (a sheet's names beside its many day columns); 0 lets all scroll.
    void SetFrozenCols(int cols);
    int FrozenCols() const { return frozenCols_; }
    // The view that shows the frozen columns (nullptr when there are none).
    QTableView* FrozenView() const { return frozen_; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void SetCellPicture(int r, int c, const QPixmap& picture) { model_->SetPicture(r, c, picture); }
    QPixmap CellPicture(int r, int c) const { return model_->Picture(r, c); }

    // Empties every cell, titles included; rows and columns stay.
    void Clear();
    // Appends a row with these texts (or inserts it at `at`).
    void AddItem(const QStringList& texts, int at = -1);
    void RemoveItem(int r);

    // The same for rows read a page at a time as they are shown: the rows counted so far at once,
    // the others as they are counted; a row whose page is not read yet shows blank until it is.
    // Nothing here waits for the database: Ctrl+End goes on to the last row as the count
    // reaches it, and typing into a column finds its text among rows not read yet as they are
    // read.
    void BindPages(std::shared_ptr<PagedRows> pages, const QStringList& moneyColumns = {},
        const QStringList& dateColumns = {});
    // Makes (r, c) the current cell with row `top` the first shown: at once when those rows are
    // there, else as the rows bound a page at a time are counted, unless the user moves first.
    void PlaceWhenThere(int r, int c, int top);
    // Where the user stands: the current cell and the first row shown, or where a placement or
    // a Ctrl+End still waiting for rows being counted is to put them (Row LastRow: the last row
    // once counted), so that rows bound afresh meanwhile are placed where the user asked.
    static constexpr int LastRow = INT_MAX;
    struct Place {
        int Row, Col, Top;
    };
    Place Standing() const;
    // How a wait for rows bound a page at a time ended.
    enum class Awaited { There, Stopped, Busy, Failed };
    // Waits, with the screen painting (timers and windows go on, keys and clicks wait) and
    // `goOn` asked a few times a second (false: stop), until row r's texts are there, or for
    // r = INT_MAX every row is counted; a lock held elsewhere meanwhile is waited for under the
    // busy box (PagedRows::WaitOutTheLock), Busy when the user gave that wait up; Failed when the
    // rows cannot be read (RowsChanged()). For a walk over every row (an export): the pages after
    // r are read meanwhile.
    Awaited AwaitRow(int r, const std::function<bool()>& goOn) const;
    // The same until the rows have been checked against the database once more: after a walk,
    // so that a change made meanwhile is seen (RowsChanged()) though no page was read after it.
    Awaited AwaitStillStands(const std::function<bool()>& goOn) const;
    // Rows bound a page at a time changed in the database since they were counted, or could not
    // be read: what was read of them may not hold together, and they must be read afresh.
    bool RowsChanged() const;

    // Fills the grid from a snapshot: one title row of column names, one row per record;
    // money columns (typed MONEY, or named in `moneyColumns` for computed ones) as "#0.00"
    // right-aligned, dates (typed DATE, or named in `dateColumns`) in the short date format, and
    // the figures named in `figureColumns` right-aligned with at least their places and every
    // further digit they have (a rate of 0.875 shows "0.875", one of 12.5 "12.50").
    // The grid keeps the records and formats a row's texts when they are first read.
    void BindRecordset(Recordset rs, const QStringList& moneyColumns = {},
        const QStringList& dateColumns = {}, const QMap<QString, int>& figureColumns = {});

    // Where a cell is, in the view's viewport coordinates (for a floating edit box).
    QRect CellRect(int r, int c) const;
    FlexGridModel* Model() const { return model_; }

    void keyboardSearch(const QString& search) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A cell too narrow for its text shows the whole text in a tool-tip.
    bool viewportEvent(QEvent* event) override;

private:
    void PlaceFrozen();
    // A placement or a move to the end waiting for rows still being counted, done when they are.
    void FollowCount();
    // Goes on with a search typed into rows bound a page at a time: through the rows there,
    // until a row whose page is still to come.
    void SearchOn();
    // Each record column's format (0 text, 1 money, 2 date), from its declared type or its name.
    static std::vector<int> Kinds(const QStringList& names, const QStringList& declTypes,
        const QStringList& moneyColumns, const QStringList& dateColumns,
        const QMap<QString, int>& figureColumns = {});
    // The title row's texts for record columns `names` after `offset` fixed columns.
    std::vector<QString> BoundTitles(const QStringList& names) const;
    FlexGridModel* model_;
    QTableView* frozen_ = nullptr;
    int frozenCols_ = 0;
    // Ctrl+End pressed while rows are counted: the last row, once they all are.
    bool toEnd_ = false;
    std::optional<Place> placing_;
    // The keys coming into the grid: the view's own move to a first cell is no move of the user's.
    bool enteringFocus_ = false;
    // A text typed into a column of rows bound a page at a time, looked for from row From on (to
    // the end, then from the top), At the row to look at next; Done once found or not there.
    struct Typed {
        QString Text;
        int Col = 0, From = 0, At = 0;
        bool Wrapped = false, Done = false;
    };
    std::optional<Typed> typed_;
    // When the last key of the text was typed: the window system's stamp of it where it gives one
    // (keys typed while a long search ran keep the moment they were typed), else the moment the
    // grid had done with it.
    QElapsedTimer typedAt_;
    quint64 typedStamp_ = 0;
    quint64 keyStamp_ = 0; // the key being handled
};
