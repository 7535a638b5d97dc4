#pragma once

#include "bills/SaleBill.h"
#include "common/DrillDown.h"
#include "common/MasterFormHost.h"

#include <QWidget>
#include <array>

class DatePicker;
class FlexGrid;
class ItemDetailsPanel;
class MasterFormProtocol;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The job-work (sale) bill window in its three variants: credit and cash bills (SAL) and sale
// returns (RSL). It keeps the variant it was loaded with; an opener that needs another one
// closes it first.
class frmSaleEntry : public QWidget, public MasterFormHost {
    Q_OBJECT
public:
    frmSaleEntry();
    ~frmSaleEntry() override;

    SaleBill::Kind Kind() const { return kind_; }
    MasterFormProtocol& Protocol() { return *protocol_; }

    // The public members other windows and the lookup dialog call.
    void AddRecord();
    void FindRecord(const QString& tag);
    void JumpToNextField();
    void FindRecordItem(const QString& tag);
    void GridDimAndTitle();
    void ClearGrid();
    void GridTotals();
    void BlankGridTextBoxes();
    bool ValidateGrid();
    void GetCurrentStock();
    void LastRate();
    void GetCurBalance();
    void DisplayName();
    void DefaultPartyCodeName();
    void DefaultBookCodeName();
    void RecalcBillTotal();
    QString ConfirmNotSaved();
    // "&Print": the shown bill handed to the invoice print window (credit and cash bills).
    void PrintBill();

    // A new credit bill filled by another document: the party, the challan and the lines, ready
    // to be completed and saved; the handed step runs inside the save's transaction.
    void Prefill(const SaleBill::Prefill& bill);
    // Opens the window afresh as a credit bill and pre-fills it. An unsaved bill already in the
    // window is asked about first; when the user keeps it, nothing is opened (nullptr).
    static frmSaleEntry* OpenPrefilled(const SaleBill::Prefill& bill);

    // The bill as the window shows it (header, totals and grid lines).
    SaleBill CurrentBill() const;
    // The step handed by a pre-fill, run by the save inside its transaction (empty otherwise).
    const std::function<void(const Database&, int64_t)>& PendingSaveStep() const { return saveStep_; }

    QString LookupTarget;
    QString Tag;
    QString GridValidationMessage;

    // Header.
    QLabel* lblTitle;
    QLineEdit* txtBookCode;
    QLineEdit* txtBookName;
    QPushButton* cmdGetBookName;
    QLineEdit* txtBookBal;
    QLabel* lblBookCrDb;
    QLineEdit* txtAgentCode;
    QLineEdit* txtAgentName;
    QPushButton* cmdGetAgentName;
    QPushButton* cmdClearAgent;
    QLineEdit* txtAgentBal;
    QLabel* lblAgentCrDb;
    QLineEdit* txtBillNo;
    QLineEdit* txtSrNo;
    DatePicker* dtBillDt;
    QLineEdit* txtPartyCode;
    QLineEdit* txtPartyName;
    QPushButton* cmdGetPartyName;
    QLineEdit* txtPartyBal;
    QLabel* lblPartyCrDb;
    QCheckBox* chkPrnName;
    QCheckBox* chkPrnAdd;
    QTabWidget* SSTab1;

    // First tab: the lines.
    FlexGrid* MSHFlexGrid1;
    QLineEdit* txtItemCode;
    QLineEdit* txtItemName;
    QPushButton* cmdGetItemName;
    QLineEdit* txtDescription;
    QLineEdit* txtPartyChallanNo;
    QLineEdit* txtPieces;
    QLineEdit* txtWFinishQty;
    QLineEdit* txtQuantity;
    QLineEdit* txtRate;
    QLineEdit* txtAmount;
    QPlainTextEdit* txtItemRemark;
    QLineEdit* txtStock;
    QLabel* lblLastRate;
    QLineEdit* txtTotPieces;
    QLineEdit* txtTotQuantity;
    QLineEdit* txtTotAmount;
    ItemDetailsPanel* Lines;

    // Second tab: taxes and totals.
    QLineEdit* txtTDSCode;
    QLineEdit* txtTDSName;
    QPushButton* cmdGetTDSName;
    QLineEdit* txtTDSPer;
    QLineEdit* txtTDSAmt;
    QLineEdit* txtSTCode;
    QLineEdit* txtSTName;
    QPushButton* cmdGetSaleTaxName;
    QLineEdit* txtSTPer;
    QLineEdit* txtSTAmt;
    QLineEdit* txtOctroiPer;
    QLineEdit* txtOctroiAmt;
    QLineEdit* txtFreightAmt;
    QLineEdit* txtDisPer;
    QLineEdit* txtDisAmt;
    QLineEdit* txtAddLess;
    QLineEdit* txtBasicAmt;
    QLineEdit* txtInvoiceAmt;

    // Third tab: challan and transporter.
    QLineEdit* txtChlNo;
    QPushButton* cmdGetChlNo;
    DatePicker* dtChlDt;
    QLineEdit* txtOrdNo;
    DatePicker* dtOrdDt;
    QLineEdit* txtLRNo;
    DatePicker* dtLRDt;
    QLineEdit* txtTpt;
    QPushButton* cmdGetTpt;
    QLineEdit* txtVehicleNo;
    QLineEdit* txtDueDays;
    DatePicker* dtDueDate;
    QLineEdit* txtDeliveryPartyName;
    QPushButton* cmdGetDeliveryPartyName;
    QLineEdit* txtDeliveryPartyAdd1;
    QLineEdit* txtDeliveryPartyAdd2;
    QLineEdit* txtDeliveryPartyAdd3;

    QPushButton* cmdInvoice;

    // MasterFormHost
    std::vector<Value> ReadKeys() override;
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QString KeyBoxText() const override;
    void SetKeyBox(const Value& key) override;
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;
    QString DeleteQuestion(const Value& key) override;
    void AfterSave() override;
    void AfterUpdate() override;
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;
    void ShowReports() override;
    std::optional<Value> FindDocument(const QString& number) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildHeader(QWidget* page);
    QWidget* BuildLinesPage();
    QWidget* BuildTaxPage();
    QWidget* BuildChallanPage();
    void SetUpBoxes();
    void SetUpKeyboard();
    void SetUpLookups();
    void ShowBill(const SaleBill& bill);
    void ShowBalance(int64_t code, QLineEdit* box, QLabel* word);
    void ClearLineBoxes();
    void ShowLines(const std::vector<SaleBill::Line>& lines);
    std::vector<SaleBill::Line> GridLines() const;
    void AskLookup(const QString& kind, const QString& target);
    void ItemNameChanged();
    void BillNumberLeft();
    void BillDateLeft();
    void ShowDueDate();
    void PercentLeft(QLineEdit* percent);
    std::array<Money, 7> Amounts() const;
    void AmountChanged();
    void RemarkEnter();
    void FocusSaveOrUpdate();
    void FocusTo(QWidget* control);
    SaleBill BillToWrite() const;
    void OfferPrint();

    SaleBill::Kind kind_;
    DrillDown::Receiver drill_;
    MasterFormProtocol* protocol_ = nullptr;
    // Values of the bill the window keeps without boxes (hidden choices, removal time).
    QString billType_ = QStringLiteral("Other");
    int discountOption_ = 1;
    QString greyYarn_ = QStringLiteral("Grey");
    QString addLessNarration_;
    QDateTime removalTime_;
    std::function<void(const Database&, int64_t)> saveStep_;
    bool loading_ = false;
    std::array<Money, 7> amountsSeen_ {};
};
