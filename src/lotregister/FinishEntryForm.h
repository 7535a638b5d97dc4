#pragma once

#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "lotregister/FinishGridBoxes.h"
#include "lotregister/FinishGrids.h"

#include <QWidget>
#include <initializer_list>

class DatePicker;
class GridEntryEditor;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The head, footer and grids of a window that takes processed lots out of their rounds (the
// dispatch of the lot register, the receipt of lots from processors): the boxes both windows
// have, the grids given those boxes, and what the head does from the keyboard and the lookups.
// Each window lays them out and adds its own boxes, numbers and buttons.
class FinishEntryForm : public QWidget, public FinishGridBoxes {
public:
    // The columns of the line and taka grids.
    using enum FinishGrids::Column;
    using enum FinishGrids::TakaColumn;

    // Header.
    QLineEdit* txtFirmCode;
    QLineEdit* txtFirmName;
    QPushButton* cmdGetFirmName;
    QLineEdit* txtChallanNo;
    QLineEdit* txtInvoiceNo;
    DatePicker* dtInvoiceDt;
    QLineEdit* txtPartyCode;
    QLineEdit* txtPartyName;
    QPushButton* cmdGetPartyName;
    // Footer.
    QLineEdit* txtTripNo;
    QLineEdit* txtRemarks;
    QLineEdit* txtSrNo;
    QCheckBox* chkPmtRecd;

    // The grids and boxes of "Transaction Details" are FinishGridBoxes'.
    FinishGrids& Grids() { return *grids_; }
    GridEntryEditor& Lines() { return grids_->Lines(); }
    GridEntryEditor& TakaLines() { return grids_->TakaLines(); }

    // The shared members.
    bool ValidateGrid();
    void GridTotals();
    void GridTotals2();
    void ClearGrid();
    void FillTheRowNo();
    void FillTheRowNo2();
    void GridDimAndTitle2();
    // The taka grid of a loaded document (one empty row when it has none), with its totals.
    void LoadRecord2(const FinishLines& document);
    // The balance of the current line's round into txtBalanceGreyMtrs.
    void ShowLotBalance();
    // The taka-details box read again after a change by the user: refused text cut, the total
    // and count shown, text and print form written into the current line.
    void ParseTakaDetails();
    // The taka-details box refilled from the current line.
    void ShowTakaDetails();
    void MoveGridTextBox();
    void MoveTextBoxToNextCol();

    // The lookup dialog's answers; the grids take those of their columns. The party goes on to
    // the lines, or to the firm where the firm stands after the party.
    void PartyChosen(const Lookup::Choice& choice);
    // Escape from the firm list goes on to the trip number, or to the lines where the firm
    // stands after the party.
    void FirmSkipped();

protected:
    // Makes the boxes of the head and footer, in the order the keys go through them.
    FinishEntryForm();

    // The protocol's texts of these windows.
    static MasterFormProtocol::Options ProtocolOptions(const QString& title);
    // The grids, given the head's boxes: `setup` says what sets this entry apart.
    void MakeGrids(FinishGrids::Setup setup);
    // Enter through the head and footer: the invoice number and date on to the party, trip
    // number, remarks, then Save (else Update). The challan number's step is the window's.
    void HeadKeys(MasterFormProtocol& protocol);
    // The party and firm buttons open their lists; the answers come back here (FirmChosen: the
    // window's).
    void HeadLookups(
        const QString& title, const QString& partyKind, const QString& firmKind, Lookup::Handler firmChosen);
    // The trip number and remarks in a row.
    QGridLayout* TripAndRemarks();

    // A new entry: head and footer emptied but for the numbers, today's date (inside the year:
    // else the date of the latest entry of the head table), grids cleared.
    void NewHead(const QString& headTable);
    // A loaded document's head, lines and taka rows.
    void ShowDocument(const FinishLines& document);
    // A new entry holds typed text in the firm, party, trip number, remarks, the boxes given, or
    // in the lines.
    bool HasTypedHead(std::initializer_list<const QLineEdit*> more) const;
    // The party of a document is chosen once: only a new one offers the choice.
    void PartyButtonFollowsSerial();

    FinishGrids* grids_ = nullptr;
    // The firm stands beside the party, before the lines: Enter goes party, firm, lines.
    bool firmAfterParty_ = false;
};
