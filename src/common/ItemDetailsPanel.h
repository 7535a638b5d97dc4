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
    // NewText: what New puts in instead of "0" or "". MaxDecimals: a number keeping more places
    // than Decimals shows at least (a rate keeps RatePlaces).
    struct Detail {
        QWidget* Box = nullptr;
        int Column = 0;
        int Decimals = -1;
        bool AsTyped = false;
        bool KeptOnBlank = false;
        QString NewText = {};
        int MaxDecimals = -1;
    };
    struct GridColumn {
        QString Title;
        int WidthTwips = 1000;
        bool Numeric = false;
    };

    // What the window plugs in.
    struct Hooks {
        QWidget* ItemLookupButton = nullptr; // where a new line starts
        std::function<void(QStringList&)> LineRules; // rules on the detail boxes
        std::function<void()> Totals; // sums into the total boxes
        std::function<void()> ZeroTotals; // the total boxes to "0" when no line is left
        std::function<void()> AfterNo; // the field after the lines
        std::function<void()> AfterUpdate; // where the focus goes after a line is replaced
        int KeyColumn = 1; // a line is there while this column holds a text
        QString AskText = QStringLiteral("Add Another Item?");
        int AskDefault = 2; // the question's default button: No
        // A replaced line takes its position as its number, unless the window keeps the number
        // the line had (the sale bill's lines).
        bool KeepNumberOnUpdate = false;
    };

    // The panel does one thing at a time: the boxes make a new line (Save lit, no line marked),
    // or they change the line the user chose, marked "***" (Update and Delete lit).
    enum class LineState { Adding, Changing };

    ItemDetailsPanel(QWidget* form, FlexGrid* grid, QWidget* buttonParent, Captions captions,
        QString lineTitle, int lineNumberColumn, Hooks hooks);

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

    // The buttons. Save adds the boxes' line and Update replaces the chosen one; either empties
    // the boxes for the next line. Delete removes the chosen line. New and Refresh drop what the
    // boxes hold for a new line.
    void NewLine();
    void SaveLine();
    void UpdateLine();
    void DeleteLine();
    void RefreshLine();
    // The shared members.
    void BlankGridTextBoxes();
    // The line rules on the boxes: the messages of those that fail, each followed by the
    // separator; "" when the line may be taken.
    QString GridRefusal();
    void GridTotals();
    void GridDimAndTitle();
    void ClearGrid();
    // The document's New and Load (also lines filled by another document): a cleared grid or the
    // document's lines, no line chosen, the boxes making a new line.
    void DocumentNew();
    void DocumentLoaded();
    // Chooses the line of a row: shows it in the boxes and marks it "***", the line Update
    // replaces and Delete removes. Figures typed in the boxes and not taken are dropped only
    // after a question; false when the user keeps them.
    bool SelectRow(int row);
    LineState CurrentState() const { return chosen_ >= 1 ? LineState::Changing : LineState::Adding; }
    // The line Update replaces: the one the user chose, 0 while the boxes make a new line.
    int EditedRow() const { return chosen_; }
    bool HasLines() const;
    int LineCount() const;
    // A stored document's lines, one row each, their cells from `firstColumn` on.
    void ShowLines(const std::vector<QStringList>& lines, int firstColumn);
    // Save Transaction, else Update Transaction: where Enter goes after the last detail box.
    void FocusSaveOrUpdateLine();
    // The frame "Transaction Details" ("fraTransaction"): the detail boxes over the grid, the
    // buttons (children of `buttons`) in a column at its right.
    QGroupBox* TransactionFrame(QLayout* boxes, QWidget* buttons);

    const std::vector<Detail>& Details() const { return details_; }
    const Hooks& Plugged() const { return hooks_; }
    // The question before figures typed in the boxes are dropped.
    static QString DropTypedQuestion();

    FlexGrid* Grid() const { return grid_; }

Q_SIGNALS:
    // A line was chosen and shown in the boxes: the window shows what goes with it.
    void LineShown(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The buttons of a state; `chosen` 0 makes a new line.
    void Enter(int chosen);
    // The boxes emptied for a new line; `keepKept` leaves the boxes kept on blank (a line taken
    // hands its item weight on to the next).
    void EmptyForNewLine(bool keepKept);
    void EmptyBoxes(bool all);
    QStringList BoxTexts() const;
    // The boxes stand as the panel put them: nothing typed in them yet.
    void BoxesShown();
    bool BoxesTyped() const;
    bool MayDropTyped();
    void WriteRow(int row);
    // The totals after a line was written; when a figure cannot be held (the range or number
    // message) `undo` puts the grid back, the totals follow and the message is shown.
    bool TotalsTaken(const std::function<void()>& undo);
    QStringList RowCells(int row) const;
    void SetRowCells(int row, const QStringList& cells);
    void Renumber();
    void AfterTaken();

    QWidget* form_;
    FlexGrid* grid_;
    QString title_;
    int lineNumberColumn_;
    Hooks hooks_;
    std::vector<GridColumn> columns_;
    std::vector<Detail> details_;
    bool selecting_ = false;
    int chosen_ = 0; // the line the user chose, 0 for none
    int rowBeforePress_ = -1; // the grid's current row as a mouse press began
    QWidget* viewport_ = nullptr;
    QStringList shownTexts_; // the boxes as the panel last put them
    // New or Refresh was pressed: the grid's next focus leaves the boxes being filled alone.
    bool newLinePending_ = false;
};
