#pragma once

#include "bills/BillEntryWindow.h"
#include "bills/PurchaseBill.h"

// The purchase bill window in its kinds: purchases on credit or for cash (PUR), general
// purchases booked to an expense account (GPR) and purchase returns (RPR). It keeps the kind it
// was loaded with; an opener that needs another one closes it first.
class frmPurchaseEntry : public BillEntryWindow {
    Q_OBJECT
public:
    frmPurchaseEntry();
    ~frmPurchaseEntry() override;

    PurchaseBill::Kind Kind() const { return kind_; }
    bool IsCash() const { return cash_; }

    // The public members other windows and the lookup dialog call (the shared ones are the
    // bill window's).
    void FindRecordItem(const QString& tag);
    void LastPurRate();
    void DefaultBookCodeName();
    void DefaultPartyCodeName();

    // A general purchase bill made from a lot or job-work receipt ("Make Bill"): the window opens
    // afresh as a general purchase, in new-bill mode, filled with the receipt's party, bill
    // number and date, book and lines, the focus on Save. An unsaved bill already in the window
    // is asked about first; when the user keeps it, nothing is opened or changed (nullptr).
    static frmPurchaseEntry* MakeBill(const PurchaseBill::MadeBill& bill);

    // The bill as the window shows it (header, totals and grid lines).
    PurchaseBill CurrentBill() const;

    // Header.
    QLabel* lblBookExpCode;
    QLineEdit* txtBookCurBal;
    QLabel* lblBookStatus;
    QLineEdit* txtAgentCurBal;
    QLabel* lblAgentStatus;
    QLineEdit* txtPartyCurBal;
    QLabel* lblPartyStatus;
    QLineEdit* txtType;
    QLineEdit* txtInvDocTypeCode;
    QLineEdit* txtInvDocTypeName;
    QPushButton* cmdGetInvDocTypeName;

    // First tab: the lines.
    QLineEdit* txtItmCode;
    QLineEdit* txtItmName;
    QPushButton* cmdGetItemName;
    QLineEdit* txtPieces;
    QLineEdit* txtItmWt;
    QLineEdit* txtQty;
    QLineEdit* txtRate;
    QLineEdit* txtItmAmt;
    QLineEdit* txtDescription;
    QPushButton* cmdNarrationDescription;
    QLabel* Label73;
    QLineEdit* txtPiecesTot;
    QLineEdit* txtQtyTot;
    QLineEdit* txtAmtTot;

    // Second tab: TDS, taxes and totals.
    QPushButton* cmdTDSName;
    QLineEdit* txtPurchaseTaxCode;
    QLineEdit* txtPurchaseTaxName;
    QPushButton* cmdGetSTName;
    QLineEdit* txtStPer;
    QLineEdit* txtStAmt;
    QLineEdit* txtPurchaseATaxCode;
    QLineEdit* txtPurchaseATaxName;
    QPushButton* cmdGetASTName;
    QLineEdit* txtAStPer;
    QLineEdit* txtAStAmt;
    QLineEdit* txtBillAmtSub;
    QLineEdit* txtBillAmtTot;

    // Third tab: transporter.
    QPushButton* cmdNarrationLRNo;
    QPushButton* cmdNarrationTransporter;
    QLineEdit* txtDueDate;

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void AfterSave() override;
    void AfterUpdate() override;

protected:
    QString DocumentType() const override { return PurchaseBill::TypeOf(kind_); }
    QString BookReportKind() const override { return PurchaseBill::ReportKindOf(kind_); }
    Money ComputedTotal() const override { return CurrentBill().Total(); }
    void ShowDueDate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader(QWidget* page);
    QWidget* BuildLinesPage();
    QWidget* BuildTaxPage();
    QWidget* BuildTransporterPage();
    void SetUpBoxes();
    void SetUpKeyboard();
    void SetUpLookups();
    void ShowBill(const PurchaseBill& bill);
    void ItemNameChanged();
    void TaxPercentLeft(QLineEdit* percent);
    void TdsPercentLeft();
    void Fill(const PurchaseBill::MadeBill& bill);

    PurchaseBill::Kind kind_;
    bool cash_;
};
