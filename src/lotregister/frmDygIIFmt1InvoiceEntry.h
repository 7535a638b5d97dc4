#pragma once

#include "common/EntryFormMembers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "lotregister/Dispatch.h"
#include "lotregister/FinishGridBoxes.h"
#include "lotregister/FinishGrids.h"

#include <QWidget>

class DatePicker;
class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The lot register out: dispatches of processed lots back to their parties, one challan of one
// firm each, with its lines (one per lot round) and taka rows.
class frmDygIIFmt1InvoiceEntry : public QWidget,
                                 public DocumentFormMembers<Dispatch>,
                                 public FinishGridBoxes {
    Q_OBJECT
public:
    frmDygIIFmt1InvoiceEntry();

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
    QLineEdit* txtTripNo;
    QLineEdit* txtRemarks;
    QLineEdit* txtSrNo;
    QCheckBox* chkPmtRecd;
    QCheckBox* chkPrintBig;
    QLineEdit* txtBillDetail;
    QPushButton* cmdClearBillDetails;

    // The grids and boxes of "Transaction Details" are FinishGridBoxes'.

    // "Make Bill To Another Company".
    QGroupBox* fraMakeBill;
    QLineEdit* txtCompanyName;
    QLineEdit* txtTransferToAnotherCmpPath;
    QPushButton* cmdSelectTransferPath;
    QPushButton* cmdSelectTransferFolder; // the folder picker
    QPushButton* cmdClearTransferPath;
    QPushButton* cmdTransferUtilityToAnotherCmp;
    QPushButton* cmdPrintBill;

    QPushButton* cmdInvoice; // "&Print"
    QPushButton* cmdMakeBill;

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
    // The taka grid of a loaded dispatch (one empty row when it has none), with its totals.
    void LoadRecord2(const Dispatch& d);
    // The balance of the current line's round into txtBalanceGreyMtrs.
    void ShowLotBalance();
    // The taka-details box read again after a change by the user: refused text cut, the total
    // and count shown, text and print form written into the current line.
    void ParseTakaDetails();
    // The taka-details box refilled from the current line.
    void ShowTakaDetails();
    void MoveGridTextBox();
    void MoveTextBoxToNextCol();
    // The next challan number of the firm just chosen (the box holds its prefix).
    void AutoChallanNo();
    // "&Print": the challan of the shown dispatch on its firm's letterhead.
    void PrintChallan();

    // "&Make Bill": the shown dispatch as a new credit bill of the sale bill window, completed and
    // saved there; the dispatch records the bill when that bill is saved.
    void MakeBill();
    // "Make Bill" of the frame: the bill written straight into the billing company.
    void MakeBillInOtherCompany();
    // "Print Bill": the bill of the dispatch's challan in the billing company.
    void PrintBillInOtherCompany();
    // The billing company chosen from the company list: its folder (the only source of the path
    // the bill is written to) and its name, shown in the frame.
    void SetBillingCompany(const QString& folderName, const QString& companyName);
    const QString& BillingFolder() const { return billingFolder_; }
    void BillingCompanyChosen(const Lookup::Choice& choice);

    // The lookup dialog's answers; the grids take those of their columns.
    void FirmChosen(const Lookup::Choice& choice);
    void FirmSkipped();
    void PartyChosen(const Lookup::Choice& choice);

    // The fields and both grids as a dispatch.
    Dispatch Document() const override;

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    void AfterSave() override;
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;
    void ShowReports() override;

private:
    void KeyBoxSet() override;
    void ShowBillDetails(const QString& text);
    void PartyButtonFollowsSerial();
    bool HasUnsavedInput() const override;

    FinishGrids* grids_ = nullptr;
    QString billingFolder_;
};
