#pragma once

#include "common/LineColumns.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class FlexGrid;
class QGroupBox;
class QLayout;
class QPushButton;
class QWidget;

// Lines typed one at a time into detail boxes and added to, replaced in or removed from a
// display-only grid with five buttons. Each window supplies its boxes, columns, formats, rules,
// titles and the field that follows the lines.
class ItemDetailsPanel : public QObject {
    Q_OBJECT
public:
    enum class Captions { SaleItems, PurchaseItems, Transaction };

    // One detail box (a line box, a box of several lines, a date picker, whose column holds
    // the short date form, or a list, whose column holds its text and which an emptied panel sets
    // to its first entry) and the grid column that mirrors it. Decimals < 0: text, trimmed unless AsTyped;
    // else a number formatted with that many places ("0" in a new line). KeptOnBlank: a box
    // BlankGridTextBoxes leaves as it is (a value the next bill keeps); deleting a line still empties it.
    // NewText: what New puts in instead of "0" or "".
    struct Detail {
        QWidget* Box = nullptr;
        int Column = 0;
        int Decimals = -1;
        bool AsTyped = false;
        bool KeptOnBlank = false;
        QString NewText = {};
    };
    struct GridColumn {
        QString Title;
        int WidthTwips = 1000;
        bool Numeric = false;
    };

    ItemDetailsPanel(QWidget* form, FlexGrid* grid, QWidget* buttonParent, Captions captions,
        QString lineTitle, int lineNumberColumn);

    void SetColumns(std::vector<GridColumn> columns);
    // The headings, widths and alignments of a line table.
    template <class Line> void SetColumns(const LineTable<Line>& table)
    {
        std::vector<GridColumn> columns;
        for (const LineColumn<Line>& c : table.Columns())
            columns.push_back({ c.Title, c.WidthTwips, c.Numeric });
        SetColumns(std::move(columns));
    }
    void SetDetails(std::vector<Detail> details);

    QPushButton* cmdTrnNew;
    QPushButton* cmdTrnSave;
    QPushButton* cmdTrnUpdate;
    QPushButton* cmdTrnDelete;
    QPushButton* cmdTrnRefresh;

    // The buttons.
    void NewLine();
    void SaveLine();
    void UpdateLine();
    void DeleteLine();
    void RefreshLine();
    // The shared members.
    void BlankGridTextBoxes();
    bool ValidateGrid();
    void GridTotals();
    void GridDimAndTitle();
    void ClearGrid();
    // The document's New (cleared grid, states as after New) and Load (states as after Save).
    void DocumentNew();
    void DocumentLoaded();
    // Shows the line of a row in the boxes and marks it "***": the line the user chose, which
    // Update replaces and Delete removes.
    void SelectRow(int row);
    // The line Update replaces: the one the user chose, while the boxes are not making a new
    // line; 0 when none is, and the boxes' figures go in as a new line.
    int EditedRow() const;
    bool HasLines() const;
    int LineCount() const;
    // A stored document's lines, one row each, their cells from `firstColumn` on; the buttons
    // keep their states.
    void ShowLines(const std::vector<QStringList>& lines, int firstColumn);
    // The boxes hold what the user typed into them since the panel last showed or took in a line:
    // New and Refresh ask before they drop it.
    bool LineTyped() const;
    // Save Transaction, else Update Transaction: where Enter goes after the last detail box.
    void FocusSaveOrUpdateLine();
    // The frame "Transaction Details" ("fraTransaction"): the detail boxes over the grid, the
    // buttons (children of `buttons`) in a column at its right.
    QGroupBox* TransactionFrame(QLayout* boxes, QWidget* buttons);

    // What the window plugs in.
    std::function<void(QStringList&)> LineRules; // rules on the detail boxes
    std::function<void()> Totals; // sums into the total boxes
    std::function<void()> ZeroTotals; // the total boxes to "0" when no line is left
    std::function<void()> AfterNo; // the field after the lines
    std::function<void()> AfterUpdate; // where the focus goes after a line is replaced
    std::function<void(int row)> LineShown; // refresh what the window shows of the item
    QWidget* ItemLookupButton = nullptr; // where New puts the focus
    int KeyColumn = 1; // a line is there while this column holds a text
    QString AskText = QStringLiteral("Add Another Item?");
    int AskDefault = 2; // the question's default button: No
    // The "***" mark stands only while a shown line may be changed: it goes when the line is
    // replaced and while a new line is being made.
    bool UnmarkAfterEdit = false;
    // A replaced line takes its position as its number, unless the window keeps the number the
    // line had (the sale bill's lines).
    bool KeepNumberOnUpdate = false;
    QString DetailEntryInProgress;
    QString ValidationMessage;

    FlexGrid* Grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetStates(bool entering);
    void EmptyBoxes(bool all);
    void WriteRow(int row);
    // The totals after a line was written; when a figure cannot be held (the range or number
    // message) `undo` puts the grid back, the totals follow and the message is shown.
    bool TotalsTaken(const std::function<void()>& undo);
    QStringList RowCells(int row) const;
    void SetRowCells(int row, const QStringList& cells);
    void Renumber();
    void ClearMarks();
    // No line is chosen any more: the mark goes with it.
    void Unchoose();
    // The boxes as they stand are the line shown: nothing typed into them yet.
    void MarkLineShown();
    // A line typed into the boxes is dropped only after the unsaved question.
    bool MayDropLine();

    QWidget* form_;
    FlexGrid* grid_;
    QString title_;
    int lineNumberColumn_;
    std::vector<GridColumn> columns_;
    std::vector<Detail> details_;
    bool selecting_ = false;
    int chosen_ = 0; // the line the user chose, 0 for none
    QStringList lineShown_; // each box's text as the panel last showed or took it in
    bool lineTyped_ = false;
};
