#pragma once

#include "common/EntryFormMembers.h"
#include "common/Lookup.h"
#include "jobwork/LotReceipt.h"
#include "lotregister/FinishEntryForm.h"

class QPushButton;

// Receipts of lots issued to processors and sent back processed: one challan of one firm each,
// its lines taken from the party's pending rounds with their balance, and its taka rows.
class frmLotReceiveEntry : public FinishEntryForm, public DocumentFormMembers<LotReceipt> {
    Q_OBJECT
public:
    frmLotReceiveEntry();

    // The head, footer and grids are FinishEntryForm's.
    QPushButton* cmdClearFirm;

    // Enabled while a stored receipt is shown.
    QPushButton* cmdMakeBill;

    // The general purchase bill of the receipt on show, opened in the purchase window.
    void MakeBill();

    // The lookup dialog's answer of the firm list.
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
    bool HasUnsavedInput() const override;
};
