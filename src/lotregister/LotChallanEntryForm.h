#pragma once

#include "common/EntryFormMembers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "lotregister/LotChallan.h"

#include <QWidget>
#include <functional>
#include <memory>

class DatePicker;
class FlexGrid;
class QLineEdit;
class QPushButton;

// The entry window of the lot register in and of its returns, and of the lots issued to
// processors: a challan header over a grid of lot lines, whose columns 4 to 6 each register lays
// out its own way. Everything else (fields, buttons, keys, lookups, palti assignment, guards,
// totals, save, update, delete, navigation) is this one window; each register's window names its
// tables, columns and departures.
class LotChallanEntryForm : public QWidget, public EntryFormMembers {
    Q_OBJECT
public:
    // The grid's columns every register shares.
    enum Column {
        ColRowNo = 0,
        ColItemCode,
        ColItemName,
        ColLotNo,
        ColAmountQuantity = 5, // the quantity the amount is worked out from (pieces, metres)
        ColRate = 7,
        ColAmount,
        ColLotPaltiNo,
        ColRemarks,
    };
    // The columns 4 to 6 of the registers of pieces (in, issue).
    enum PiecesColumn {
        ColCut = 4,
        ColPics,
        ColDesignNo,
    };

    QLineEdit* txtSrNo;
    QLineEdit* txtChallanNo;
    DatePicker* dtChallanDt;
    QLineEdit* txtPartyCode;
    QLineEdit* txtPartyName;
    QPushButton* cmdGetPartyName;
    QLineEdit* txtRemarks;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QLineEdit* txtTotTakas;
    QLineEdit* txtTotMtrs;
    QLineEdit* txtTotAmt;
    QLineEdit* txtLotPaltiNo;

    // What sets one register's window apart.
    struct Setup {
        QString Name;
        QString Caption;
        LotChallan::Register Where;
        QString PartyKind;
        QString ItemKind;
        std::vector<GridEntryEditor::Column> Columns; // all eleven
        bool SkipItem = true; // Enter on the item list's empty filter moves on to the lot number
        QString ReportWindow; // what Reports and Search open; "" leaves both without action
        bool FocusColour = true;
        QString Title = LotChallan::Title; // of the window's boxes
        // The lots listed on Enter in an empty Lot No. cell once a party is chosen; "" lists none.
        QString LotKind;
        // The challan number a new challan starts with; none leaves it empty.
        std::function<QString(const Database&)> ProposeChallanNo;
    };

    // The eleven columns of the registers of pieces; pieces of 0 are not taken.
    static std::vector<GridEntryEditor::Column> PiecesColumns(const QString& itemKind);

    GridEntryEditor& Lines() { return *lines_; }

    // The shared members.
    bool ValidateGrid();
    void GridTotals();
    void ClearGrid();
    void FillTheRowNo();
    void MoveGridTextBox();
    void MoveTextBoxToNextCol();
    // The finder of the on-line search grid: loads the challan of the serial; an empty serial
    // closes the window (asking first about an unsaved entry).
    bool FindRecordFromOnLine(const QString& serial);

    // The lookup dialog's answers.
    void PartyChosen(const Lookup::Choice& choice);
    void ItemChosen(const Lookup::Choice& choice);
    void ItemSkipped();
    void LotChosen(const Lookup::Choice& choice);

    // The fields and grid as a challan of the window's register.
    virtual std::unique_ptr<LotChallan> Challan() const = 0;

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    void HoldDocument() override;
    void ReleaseDocument() override;
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    explicit LotChallanEntryForm(const Setup& setup);
    // The window's load step, once the register's window is built.
    void Open();

    // Loads the challan of the serial into the fields and grid; false when it is gone.
    virtual bool ShowChallan(int64_t srNo) = 0;
    // A line added below another by "Add Another Record...?".
    virtual void CarryOver(int from, int to) = 0;
    // The registers of pieces carry item, design number and rate, and propose the lot number
    // after the one above.
    void CarryOverPieces(int from, int to);
    // An item chosen for a line, before it is written there (a lot number proposed).
    virtual void BeforeItem(int) { }
    // Why the lot number a line holds may not change ("" lets it): a dispatch names its round.
    virtual QString LotChangeRefusal(const QString& lotNo, int palti);
    // Why a line may not be deleted from the grid ("" lets it): a dispatch names its round.
    virtual QString RowDeleteRefusal(int row);
    // A button of the window's own beside the shared ones, before Exit.
    void AddActionButton(QPushButton* button);

    // A challan of the register from the fields and grid: its line type lists the grid's
    // columns 1 to 10 in order.
    template <class Document> Document FromGrid() const
    {
        Document c;
        TakeHeader(c);
        for (int r = 1; r < RowCount(); ++r)
            c.Lines.push_back({ Cell(r, 1), Cell(r, 2), Cell(r, 3), Cell(r, 4), Cell(r, 5), Cell(r, 6),
                Cell(r, 7), Cell(r, 8), Cell(r, 9), Cell(r, 10) });
        return c;
    }
    // Shows the register's stored challan of the serial; false when it is gone.
    template <class Document> bool ShowStored(int64_t srNo)
    {
        const auto challan = Document::Load(CompanyDb(), srNo);
        if (!challan)
            return false;
        Show(*challan);
        return true;
    }
    // Shows a loaded challan: header, one grid line per line, numbers and totals.
    template <class Document> void Show(const Document& c)
    {
        ShowHeader(c);
        int r = 0;
        SetLineCount(int(c.Lines.size()));
        for (const auto& l : c.Lines) {
            const auto& [code, name, lot, q1, q2, q3, rate, amount, palti, remarks] = l;
            const QString cells[] = { code, name, lot, q1, q2, q3, rate, amount, palti, remarks };
            ++r;
            for (int col = 1; col <= 10; ++col)
                SetCell(r, col, cells[col - 1]);
        }
        ShownLines();
    }

    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);

    GridEntryEditor* lines_ = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool EnterStep(int column);
    void LotNoEntered();
    void AmountEntered();
    void AssignLotPaltiNo(int row);
    void ShowPalti();
    bool HasUnsavedInput() const;
    int RowCount() const;
    void TakeHeader(LotChallan& c) const;
    void ShowHeader(const LotChallan& c);
    void SetLineCount(int lines);
    void ShownLines();

    void PlaceActionButtons();
    // The challan of the save or update under way, else one made now into `made`.
    LotChallan& HeldOrMade(std::unique_ptr<LotChallan>& made) const;

    Setup setup_;
    // The challan one save or update checks and writes, made once from the fields and grid.
    std::unique_ptr<LotChallan> held_;
    class QGridLayout* actions_ = nullptr;
    std::vector<QPushButton*> actionButtons_;
    QString proposedChallanNo_;
};
