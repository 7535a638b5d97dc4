#pragma once

#include "bills/BillEntryWindow.h"
#include "bills/SaleBill.h"
#include "common/LineColumns.h"

class QCheckBox;
class QPlainTextEdit;

// The job-work (sale) bill window in its three variants: credit and cash bills (SAL) and sale
// returns (RSL). It keeps the variant it was loaded with; an opener that needs another one
// closes it first.
class frmSaleEntry : public BillEntryWindow {
    Q_OBJECT
public:
    frmSaleEntry();
    ~frmSaleEntry() override;

    SaleBill::Kind Kind() const { return kind_; }

    // The public members other windows and the lookup dialog call (the shared ones are the
    // bill window's).
    void FindRecordItem(const QString& tag);
    void GetCurrentStock();
    void LastRate();
    void DefaultPartyCodeName();
    void DefaultBookCodeName();
    // "Pr&int": the shown bill handed to the invoice print window (credit and cash bills).
    void PrintBill();

    // A new credit bill filled by another document: the party, the challan and the lines, ready
    // to be completed and saved; the handed step runs inside the save's transaction.
    void Prefill(const SaleBill::Prefill& bill);
    // Opens the window afresh as a credit bill and pre-fills it. An unsaved bill already in the
    // window is asked about first; when the user keeps it, nothing is opened (nullptr).
    static frmSaleEntry* OpenPrefilled(const SaleBill::Prefill& bill);

    // The bill as the window shows it (header, totals and grid lines).
    SaleBill CurrentBill(Figures which = Figures::Held) const;
    // The line grid's columns: what each shows and how its cells are read into a bill's lines.
    static const LineTable<SaleBill::Line>& LineGrid();

    // Header.
    QLineEdit* txtBookBal;
    QLabel* lblBookCrDb;
    QLineEdit* txtAgentBal;
    QLabel* lblAgentCrDb;
    QLineEdit* txtPartyBal;
    QLabel* lblPartyCrDb;
    QCheckBox* chkPrnName;
    QCheckBox* chkPrnAdd;

    // First tab: the lines.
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

    // Second tab: taxes and totals.
    QPushButton* cmdGetTDSName;
    QLineEdit* txtSTCode;
    QLineEdit* txtSTName;
    QPushButton* cmdGetSaleTaxName;
    QLineEdit* txtSTPer;
    QLineEdit* txtSTAmt;
    QLineEdit* txtOctroiPer;
    QLineEdit* txtOctroiAmt;
    QLineEdit* txtDisPer;
    QLineEdit* txtAddLess;
    QLineEdit* txtBasicAmt;
    QLineEdit* txtInvoiceAmt;

    // Third tab: challan and transporter.
    QPushButton* cmdGetChlNo;
    QPushButton* cmdGetTpt;
    QLineEdit* txtVehicleNo;
    DatePicker* dtDueDate;
    QLineEdit* txtDeliveryPartyName;
    QPushButton* cmdGetDeliveryPartyName;
    QLineEdit* txtDeliveryPartyAdd1;
    QLineEdit* txtDeliveryPartyAdd2;
    QLineEdit* txtDeliveryPartyAdd3;

    QPushButton* cmdInvoice;

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    void HoldDocument() override { hold_.Hold(); }
    void ReleaseDocument() override { hold_.Release(); }
    QStringList CheckRules() override;
    QWidget* FieldOfRule(const QString& message) override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void AfterSave() override;
    void AfterUpdate() override;
    void ButtonsChanged(bool addState) override;

protected:
    QString DocumentType() const override { return SaleBill::TypeOf(kind_); }
    QString BookReportKind() const override { return QStringLiteral("SaleBookReport"); }
    Money ComputedTotal() const override { return CurrentBill(Figures::Standing).Total(); }
    void Closing(bool closes) override;
    void ShowDueDate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader(QWidget* page);
    QWidget* BuildLinesPage();
    QWidget* BuildTaxPage();
    QWidget* BuildChallanPage();
    void SetUpBoxes();
    void SetUpKeyboard();
    void SetUpLookups();
    void ShowBill(const SaleBill& bill);
    void ClearLineBoxes();
    void ShowLines(const std::vector<SaleBill::Line>& lines);
    std::vector<SaleBill::Line> GridLines() const;
    void ItemNameChanged();
    void BillNumberLeft();
    // A tax's amount from its percent and base as the boxes hold them; leaving the percent
    // box puts it in.
    QString PercentAmountOf(const QLineEdit* percent) const;
    void PercentLeft(QLineEdit* percent);
    void RemarkEnter();
    SaleBill BillToWrite() const;
    void OfferPrint();

    SaleBill::Kind kind_;
    // The bill one save or update checks and writes.
    DocumentHold<SaleBill> hold_ { [this] { return BillToWrite(); } };
    // Values of the bill the window keeps without boxes (hidden choices, removal time).
    QString billType_ = QStringLiteral("Other");
    int discountOption_ = 1;
    QString greyYarn_ = QStringLiteral("Grey");
    QString addLessNarration_;
    QDateTime removalTime_;
    // The folder a stored bill names as the company it was made in, as stored: an update keeps it
    // (a bill Make Bill wrote from another company names that company's). None for a new bill.
    std::optional<QString> storedFolder_;
};
