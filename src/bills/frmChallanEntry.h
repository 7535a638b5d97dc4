#pragma once

#include "bills/PurchaseChallan.h"
#include "bills/PurchaseEntryWindow.h"

#include <optional>

// The purchase challan window: a supplier's delivery challan with its lines, taxes, freight,
// add/less and discount, kept as a record (type PUR) without ledger rows. Built from the
// purchase bill window's shared pieces.
class frmChallanEntry : public PurchaseEntryWindow {
    Q_OBJECT
public:
    frmChallanEntry();
    ~frmChallanEntry() override;

    void LastPurRate() override;

    // The challan as the window shows it (header, totals and grid lines).
    PurchaseChallan CurrentChallan(Figures which = Figures::Held) const;

    // Second tab: the challan's add/less (its other boxes are the shared ones).
    QLineEdit* txtAddLess;

    // MasterFormHost
    void ClearForNew() override;
    void ShowRecord(const Value& key) override;
    void HoldDocument() override { hold_.Hold(); }
    void ReleaseDocument() override { hold_.Release(); }
    QStringList CheckRules() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    QWidget* FirstField() override;
    void ShowReports() override;

protected:
    QString DocumentType() const override { return PurchaseChallan::ChallanType; }
    QString BookReportKind() const override { return {}; }
    Money ComputedTotal() const override { return CurrentChallan(Figures::Standing).Total(); }

private:
    // The challan one save or update checks and writes.
    DocumentHold<PurchaseChallan> hold_ { [this] { return CurrentChallan(); } };
    void BuildHeader(QWidget* page);
    QWidget* BuildTaxPage();
    QWidget* BuildTransporterPage();
    void SetUpBoxes();
    void SetUpKeyboard();
};
