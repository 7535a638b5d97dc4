#pragma once

#include "bills/BillEntryWindow.h"
#include "bills/PurchaseChallan.h"

// The purchase challan window: a supplier's delivery challan with its lines, taxes, freight,
// add/less and discount, kept as a record (type PUR) without ledger rows. Built from the
// purchase bill window's shared pieces.
class frmChallanEntry : public BillEntryWindow {
    Q_OBJECT
public:
    frmChallanEntry();
    ~frmChallanEntry() override;

    // The public members the lookup dialog calls (the shared ones are the bill window's).
    void FindRecordItem(const QString& tag);
    void LastPurRate();

    // The challan as the window shows it (header, totals and grid lines).
    PurchaseChallan CurrentChallan() const;

    // Header.
    QLineEdit* txtType;
    QLineEdit* txtPartyCurBal;
    QLabel* lblPartyStatus;
    QLineEdit* txtAgentCurBal; // held, not shown
    QLabel* lblAgentStatus;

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

    // Second tab: taxes and totals.
    QLineEdit* txtBillAmtSub;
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
    QLineEdit* txtAddLess;
    QLineEdit* txtBillAmtTot;

    // Third tab: transporter.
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
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    QString DocumentType() const override { return PurchaseChallan::ChallanType; }
    QString BookReportKind() const override { return {}; }
    Money ComputedTotal() const override { return CurrentChallan().Total(); }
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
    void ItemNameChanged();
    void TaxPercentLeft(QLineEdit* percent);
};
