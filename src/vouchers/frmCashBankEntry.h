#pragma once

#include "common/DrillDown.h"
#include "common/MasterFormProtocol.h"
#include "common/ReportRunner.h"
#include "vouchers/BillSettlement.h"
#include "vouchers/CashBankPrint.h"
#include "vouchers/CashBankVoucher.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class DatePicker;
class FlexGrid;
class GridEntryEditor;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The cash and bank voucher window of the four books (cash receipts and payments, bank slips
// and cheques): enters, shows, changes and deletes the vouchers of the book its opener chose,
// over the book's serials; settles them bill by bill against the party's outstanding bills;
// prints the voucher and the cheque.
class frmCashBankEntry : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmCashBankEntry();

    const CashBankBook& Book() const { return *book_; }

    QLabel* lblTitle;
    QLineEdit* txtSrNo;
    DatePicker* DTPicker1;
    // The first account field: the account credited.
    QLabel* lblRec;
    QLineEdit* txtRecCode;
    QLineEdit* txtRecName;
    QPushButton* cmdGetRecName;
    QLineEdit* txtRecCurBal;
    QLabel* lblRecStatus;
    // The second account field: the account debited.
    QLabel* lblPaid;
    QLineEdit* txtPaidCode;
    QLineEdit* txtPaidName;
    QPushButton* cmdGetPaidName;
    QLineEdit* txtPaidCurBal;
    QLabel* lblPaidStatus;
    QLineEdit* txtAmount;
    QLabel* lblChqDdNo;
    QLineEdit* txtChqDdNo;
    QCheckBox* chkACPay;
    QLineEdit* txtVBNo;
    QLineEdit* txtDiscr;
    QPushButton* cmdNarration;
    QGroupBox* fraAddLess;
    std::array<QLineEdit*, CashBankVoucher::SlotCount> txtAddLessCode {};
    std::array<QLineEdit*, CashBankVoucher::SlotCount> txtAddLessName {};
    std::array<QPushButton*, CashBankVoucher::SlotCount> cmdAddLessName {};
    std::array<QLineEdit*, CashBankVoucher::SlotCount> txtExtraAmount {};
    // Moving settled sale bills to another party (receipt books).
    QLineEdit* txtChangeAccountCode;
    QLineEdit* txtChangeAccountName;
    QPushButton* cmdGetChangeParty;
    QPushButton* cmdChangePartyName;
    QPushButton* cmdChqPrint;
    // Hidden: the book's type code and the amount in words of the prints.
    QLineEdit* txtType;
    QLineEdit* txtInWord;

    // The bill-wise settlement: the party search by bill number (receipt books), "Bill Wise
    // Adjust", the Outstanding button and the frame of the party's outstanding bills with the
    // edit box of its grid and its totals.
    QLabel* lblSearchBillNo;
    QLineEdit* txtSearchBillNo;
    QLabel* lblYesNo;
    QComboBox* comYesNo;
    QPushButton* cmdInvoiceWise;
    QGroupBox* fraOutStanding;
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtGridTextBox;
    QLabel* Label24;
    QLineEdit* txtSelectedBillsAmount;
    // "Adjusted": the sum of the lines' Adj Amt, never typed, so that it always shows what
    // Save and Update store.
    QLineEdit* txtPayAmount;
    QLineEdit* txtPayOutstanding;
    QLineEdit* txtClearBillAmount;
    QLineEdit* txtClearAmount;
    // The repair of the settled-bill lines; no role in normal work.
    QFrame* fraRepair;

    // The field the pending lookup fills: "Party", "Bank", "AddLessParty1".."5" or
    // "NarrationCashBankEntryDescription".
    QString LookupTarget;
    QString Tag;

    MasterFormProtocol& Protocol() { return *protocol_; }
    std::array<QPushButton*, 12>& cmd() { return protocol_->cmd; }
    QPushButton* cmdExit() { return protocol_->cmdExit; }
    ReportRunner& Runner() { return runner_; }

    // The window's public operations.
    void AddRecord() { protocol_->AddRecord(); }
    // Save and Update take what the settlement grid's box shows first.
    void SaveRecord();
    void UpdateRecord();
    void DeleteRecord() { protocol_->DeleteRecord(); }
    void LoadRecord() { protocol_->LoadRecord(); }
    bool ValidateRecord() { return protocol_->ValidateRecord(); }
    const QString& ValidationMessage() const { return protocol_->ValidationMessage; }
    QString ConfirmNotSaved() { return protocol_->ConfirmNotSaved(); }
    bool AllowLan() { return protocol_->AllowLan(); }
    void ReOpenRecSet() { protocol_->ReOpenRecSet(); }
    // The lookup dialog's choice of an account (its code), by LookupTarget.
    void FindRecord(const QString& tag);
    // Enter on the lookup dialog's empty filter.
    void JumpToNextField();
    void GetPartyCurBalance();
    void GetCashCurBalance();
    void GiveAutoChequeNo();
    // "&Voucher" and "&Cheque".
    void PrintVoucher();
    void PrintCheque();

    // The settlement grid's members.
    void LoadGrid();
    void GridDimAndTitle();
    void ClearGrid();
    void GridTotals();
    BillSettlement& Settlement() { return settlement_; }
    GridEntryEditor& Editor() { return *editor_; }
    // "Change A/c Name": the settled bills move to the chosen account, the voucher's new party.
    void ChangePartyName();
    // A click on the repair frame.
    void RepairSettledLines();

    // The voucher as the fields show it.
    CashBankVoucher ShownVoucher() const;

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    const DocumentStamp* ShownStamp() const override { return &shown_; }
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    void AfterSave() override;
    void AfterUpdate() override;
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;
    std::optional<Value> FindDocument(const QString& number) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout(QWidget* buttons);
    void SetUpKeyboard();
    void OpenLookup(const QString& kind, const QString& target);
    void AmountEntered();
    void SlotAmountEntered(int n);
    void ShowBalance(int64_t code, QLineEdit* box, const QString& which);
    void FillSlots(const CashBankVoucher& v);
    CashBankPrint::Values PrintValues();
    void RunPrint(bool cheque);
    QString AccountNameOf(int64_t code) const;
    void SetUpSettlement();
    void ShowOutstanding();
    void FillGridRow(int row);
    void FillGrid();
    void TickRow(int row);
    // Runs a reading of the grid box's text; a text that is no amount is refused, false.
    bool TypedInGrid(const std::function<void()>& read);
    // Reads the box over a typed column into its line as Enter does, without moving on; the
    // line's cells and the totals follow. A text refused as typed: nullopt.
    std::optional<BillSettlement::Typed> ReadGridBox(int column);
    void RemoveBillRow(int row);
    bool EnterInGridBox(int column);
    void PercentEntered();
    void BillAmountEntered();
    void SearchBillNo();
    void AddToAmount(Money delta);
    // The settled bills' numbers became `numbers`: the part of the voucher number the program
    // proposed follows them.
    void BillNumbersChanged(const QString& numbers);
    QLineEdit* PartyCodeBox() const;
    QPushButton* PartyButton() const;
    // A listed bill has a tick box, in a new voucher as in a stored one; a stored voucher's
    // lines have none until Outstanding lists them.
    bool TicksAllowed(int row) const;

    const CashBankBook* book_;
    MasterFormProtocol* protocol_;
    ReportRunner runner_;
    DrillDown::Receiver drill_;
    // The grid's lines: the listed bills, or the shown voucher's stored ones.
    BillSettlement settlement_;
    // The shown voucher's stored rows, as loaded or last written.
    DocumentStamp shown_;
    GridEntryEditor* editor_ = nullptr;
    // The settled bills' numbers as the totals last proposed them for the voucher number.
    QString billNumbers_;
    // The voucher number starts with the numbers proposed even while they are none (every bill
    // unticked): what follows is the user's, and the next bill ticked goes in front of it.
    bool numbersLead_ = false;
    // The clearing difference the totals last worked out: a stored voucher's first add/less amount
    // follows the bills while it holds it.
    std::optional<Money> firstSlot_;
    bool clickingGrid_ = false;
};
