#pragma once

#include "common/LineColumns.h"
#include "common/Lookup.h"
#include "lotregister/FinishGridBoxes.h"
#include "lotregister/FinishLines.h"

#include <QObject>
#include <functional>
#include <optional>

class DatePicker;
class FlexGrid;
class GridEntryEditor;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QWidget;

// The frame "Transaction Details" of an entry that takes processed lots out of their rounds
// (the dispatch of the lot register, the receipt of lots issued to a processor): the line grid
// with its lot, item and job lookups, the pieces and amounts each line works out, the taka
// details of the current line, the balance and palti of its round, the totals, and the grid of
// taka rows that must add up to the lines. The window supplies its lookups, rules and the round
// balance; everything the grids do from the keyboard is here.
class FinishGrids : public QObject, public FinishGridBoxes {
    Q_OBJECT
public:
    // The line grid's columns.
    enum Column {
        ColRowNo = 0,
        ColLotNo,
        ColItemCode,
        ColItemName,
        ColJobCode,
        ColJobName,
        ColJobRate,
        ColOver,
        ColFinishPics,
        ColWFinishPics,
        ColDamagePics,
        ColTakaDetails,
        ColGreyMtrs,
        ColGreyRate,
        ColGreyAmt,
        ColJobAmt,
        ColTakas,
        ColLotPaltiNo,
        ColTakaDetailsForPrint,
        ColRemarks,
    };
    // The taka grid's columns.
    enum TakaColumn {
        TakaColRowNo = 0,
        TakaColGreyMtrs,
        TakaColFinishMtrs,
        TakaColStoredRowNo,
        TakaColChallanNo,
    };

    // What sets one entry apart.
    struct Setup {
        QString Title; // of the grids' messages
        QString LotKind, ItemKind, JobKind;
        QString JobCodeTitle, JobNameTitle; // the job type's column headings
        QString IssuedColumn; // the lot list's column of the round's pieces (into GreyRate)
        // A confirmed job rate also writes finish x rate into GreyRate, over the round's pieces.
        bool RateIntoGreyRate = false;
        QString GreyShort, FinishShort; // the taka totals' messages
        QString BalanceCaption; // of the balance box
        QString TotalsCaption; // of the totals' boxes; with AmountsCaption, of the quantity alone
        QString AmountsCaption;
        QString TakaGreyCaption, TakaFinishCaption; // of the taka totals, "" for none
        // The header's boxes the grids read: party, serial (a new entry has none) and challan.
        QLineEdit* PartyCode = nullptr;
        QLineEdit* SrNo = nullptr;
        QLineEdit* ChallanNo = nullptr;
        // Where the focus goes once the taka rows agree with the lines.
        QWidget* AfterTakas = nullptr;
    };

    FinishGrids(QWidget* form, const Setup& setup);

    QGroupBox* Frame;

    // The two grids' columns: headings (the job type's are the window's), widths and the field
    // of a line or taka each cell holds. The cells stay texts, read by the documents.
    static LineTable<FinishLines::Line> LineGrid(const Setup& setup);
    static const LineTable<FinishLines::Taka>& TakaGrid();
    GridEntryEditor& Lines() { return *lines_; }
    GridEntryEditor& TakaLines() { return *takas_; }

    // What the window plugs in.
    std::function<void(QStringList& messages)> GridRules; // the document's line rules
    // The balance box's text for the round of a line; nullopt leaves the box as it is.
    std::function<std::optional<QString>(const QString& lotNo, int palti)> RoundBalance;
    std::function<void()> AfterLastLine; // No to "Add Another Record...?"

    // The window's boxes of the head the documents share.
    struct HeadBoxes {
        QLineEdit* SrNo;
        QLineEdit* FirmCode;
        QLineEdit* FirmName;
        QLineEdit* ChallanNo;
        QLineEdit* InvoiceNo;
        DatePicker* InvoiceDate;
        QLineEdit* PartyCode;
        QLineEdit* PartyName;
        QLineEdit* TripNo;
        QCheckBox* PmtRecd;
        QLineEdit* Remarks;
    };
    HeadBoxes Head {};
    // The head boxes as a document's head (the serial trimmed), and a loaded head shown there.
    void ReadHead(FinishLines& document) const;
    void ShowHead(const FinishLines& document) const;

    // The lines and taka rows as the grids hold them.
    void ReadInto(FinishLines& document) const;
    // Shows a loaded document's lines and taka rows with their totals, the boxes of the current
    // line waiting for a line to be chosen.
    void Show(const FinishLines& document);
    // A new entry: both grids cleared, every box emptied.
    void NewDocument();
    // Typing starts on the current line's lot number (the first of a new entry).
    void BeginLines();
    // Some line holds typed text.
    bool HasTypedLines() const;

    // The shared members.
    void GridTotals();
    void GridTotals2();
    void ClearGrid();
    void FillTheRowNo();
    void FillTheRowNo2();
    void GridDimAndTitle2();
    void MoveGridTextBox();
    void MoveTextBoxToNextCol();
    // The taka grid of a loaded document (one empty row when it has none), with its totals.
    void LoadRecord2(const FinishLines& document);
    // The balance of the current line's round into txtBalanceGreyMtrs.
    void ShowLotBalance();
    // "No of Takas" once a document is loaded, saved or updated: the current line's takas as
    // stored. The box also counts the takas of a text or of the taka grid while they are typed;
    // what it shows of a stored document is the same at every workstation.
    void ShowLineTakas();
    // After a save: the current line's round balance and takas as now stored (an update shows
    // the document loaded again).
    void ShowStoredLine();
    // The taka-details box read again after a change by the user: refused text cut, the total
    // and count shown, text and print form written into the current line.
    void ParseTakaDetails();
    // The taka-details box refilled from the current line.
    void ShowTakaDetails();

    // The lookup dialog's answers.
    void LotChosen(const Lookup::Choice& choice);
    void ItemChosen(const Lookup::Choice& choice);
    void ItemSkipped();
    void JobChosen(const Lookup::Choice& choice);
    void JobSkipped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    FinishLines Document() const;
    bool IsNewEntry() const;

    // The line grid's own steps.
    bool LineEnterStep(int column);
    void OverEntered();
    void JobAmtEntered();
    void ComputeLine(int row, int column);
    void JobRateRule(int row);
    // What the line's job rate is proposed from, the higher last.
    enum RateSource { LotRate = 0, ItemJobRate = 1 };
    void MoveToLineCell(int row, int column);
    void LineCellChanged();
    void ClearLineBoxes();
    void ShowTakaReading(const QString& text, bool byUser);

    // The taka grid's own steps.
    bool TakaEnterStep(int column);
    void TakaGreyEntered();
    void TakaFinishEntered();
    void TakaGridDone();

    QWidget* form_;
    Setup setup_;
    LineTable<FinishLines::Line> lineGrid_;
    GridEntryEditor* lines_ = nullptr;
    GridEntryEditor* takas_ = nullptr;
};
