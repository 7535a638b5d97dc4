#pragma once

#include "common/EntryFormMembers.h"
#include "common/Lookup.h"
#include "jobwork/LotReceipt.h"
#include "lotregister/FinishGridBoxes.h"
#include "lotregister/FinishGrids.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class GridEntryEditor;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Receipts of lots issued to processors and sent back processed: one challan of one firm each,
// its lines taken from the party's pending rounds with their balance, and its taka rows.
class frmLotReceiveEntry : public QWidget, public DocumentFormMembers<LotReceipt>, public FinishGridBoxes {
    Q_OBJECT
public:
    frmLotReceiveEntry();

    // The columns of the line and taka grids.
    using enum FinishGrids::Column;
    using enum FinishGrids::TakaColumn;

    // Header.
    QLineEdit* txtSrNo;
    QLineEdit* txtChallanNo;
    QLineEdit* txtInvoiceNo;
    DatePicker* dtInvoiceDt;
    QLineEdit* txtPartyCode;
    QLineEdit* txtPartyName;
    QPushButton* cmdGetPartyName;
    QLineEdit* txtFirmCode;
    QLineEdit* txtFirmName;
    QPushButton* cmdGetFirmName;
    QPushButton* cmdClearFirm;
    QLineEdit* txtTripNo;
    QCheckBox* chkPmtRecd;
    QLineEdit* txtRemarks;

    // The grids and boxes of "Transaction Details" are FinishGridBoxes'.

    // Enabled while a stored receipt is shown.
    QPushButton* cmdMakeBill;

    FinishGrids& Grids() { return *grids_; }
    GridEntryEditor& Lines() { return grids_->Lines(); }
    GridEntryEditor& TakaLines() { return grids_->TakaLines(); }

    // The shared members.
    bool ValidateGrid();
    void GridTotals();
    void ClearGrid();
    // The general purchase bill of the receipt on show, opened in the purchase window.
    void MakeBill();

    // The lookup dialog's answers; the grids take those of their columns.
    void PartyChosen(const Lookup::Choice& choice);
    void FirmChosen(const Lookup::Choice& choice);

    // The fields and both grids as a receipt; the grid's current line is the one whose lot the
    // others may not hold.
    LotReceipt Document() const override;

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    void AfterSave() override;
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;
    void ShowReports() override;

private:
    void KeyBoxSet() override;
    void PartyButtonFollowsSerial();
    bool HasUnsavedInput() const override;

    FinishGrids* grids_ = nullptr;
};
