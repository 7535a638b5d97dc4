#pragma once

#include "bills/PurchaseBill.h"
#include "bills/PurchaseEntryWindow.h"

// The purchase bill window in its kinds: purchases on credit or for cash (PUR), general
// purchases booked to an expense account (GPR) and purchase returns (RPR). It keeps the kind it
// was loaded with; an opener that needs another one closes it first.
class frmPurchaseEntry : public PurchaseEntryWindow {
    Q_OBJECT
public:
    frmPurchaseEntry();
    ~frmPurchaseEntry() override;

    PurchaseBill::Kind Kind() const { return kind_; }
    bool IsCash() const { return cash_; }

    // The public members other windows and the lookup dialog call (the shared ones are the
    // bill window's).
    void LastPurRate() override;
    void DefaultBookCodeName();
    void DefaultPartyCodeName();

    // A general purchase bill made from a lot or job-work receipt ("Make Bill"): the window opens
    // afresh as a general purchase, in new-bill mode, filled with the receipt's party, bill
    // number and date, book and lines, the focus on Save. An unsaved bill already in the window
    // is asked about first; when the user keeps it, nothing is opened or changed (nullptr).
    static frmPurchaseEntry* MakeBill(const PurchaseBill::MadeBill& bill);

    // The bill as the window shows it (header, totals and grid lines).
    PurchaseBill CurrentBill(Figures which = Figures::Held) const;

    // Header (the party, the agent and the type are the shared ones).
    QLabel* lblBookExpCode;
    QLineEdit* txtBookCurBal;
    QLabel* lblBookStatus;
    QLineEdit* txtInvDocTypeCode;
    QLineEdit* txtInvDocTypeName;
    QPushButton* cmdGetInvDocTypeName;

    // Second tab: the TDS account (the taxes and totals are the shared ones).
    QPushButton* cmdTDSName;

    // Third tab: the L.R. number's narration.
    QPushButton* cmdNarrationLRNo;

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    void HoldDocument() override { hold_.Hold(); }
    void ReleaseDocument() override { hold_.Release(); }
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteDelete(const Database& db, const Value& key) override;

protected:
    QString DocumentType() const override { return PurchaseBill::TypeOf(kind_); }
    QString BookReportKind() const override { return PurchaseBill::ReportKindOf(kind_); }
    Money ComputedTotal() const override { return CurrentBill(Figures::Standing).Total(); }
    void OwnFieldLeft(QObject* watched) override;

private:
    // The bill one save or update checks and writes.
    DocumentHold<PurchaseBill> hold_ { [this] { return CurrentBill(); } };
    void BuildHeader(QWidget* page);
    QWidget* BuildTaxPage();
    QWidget* BuildTransporterPage();
    void SetUpBoxes();
    void SetUpKeyboard();
    void SetUpLookups();
    void ShowBill(const PurchaseBill& bill);
    // The TDS amount from its percent and the sub-total as the boxes hold them.
    QString TdsAmount() const;
    void TdsPercentLeft();
    void Fill(const PurchaseBill::MadeBill& bill);

    PurchaseBill::Kind kind_;
    bool cash_;
};
