#pragma once

#include "bills/BillDocument.h"
#include "bills/PurchaseBill.h"
#include "db/CompanyContext.h"

#include <QStringList>
#include <optional>
#include <vector>

// A supplier's delivery challan, kept as a record only (type PUR in tbl_ChallanMan and
// tbl_ChallanTrn): it posts no ledger rows and records nothing against outstanding bills. Its
// lines, line totals and tax arithmetic are the purchase bill's; it adds an add/less amount to
// the total and keeps only the accounts and percents of its taxes, whose amounts are worked out
// again from the lines whenever a challan is shown.
class PurchaseChallan : public BillDocument {
public:
    using Line = PurchaseBill::Line;

    static const QString ChallanType; // "PUR"
    static const Tables Store;

    int64_t ASTCode = 0;
    QString ASTName;
    double ASTPer = 0;
    Money ASTAmt;
    Money AddLess; // may be negative
    std::vector<Line> Lines;

    QString Type() const override { return ChallanType; }
    std::vector<LedgerRows::Row> Rows(int64_t) const override { return {}; }

    // The rules of the save in their order: the messages of those that fail. A challan number
    // may not repeat for the party in the challan table; the challan itself is passed over.
    QStringList CheckRules(const Database& db, const CompanyContext& company) const;

    // Sub-total + VAT + A-VAT + freight - discount + add/less, to the paisa, not rounded.
    Money Total() const;
    void RecalcBillTotal() { InvoiceAmt = Total(); }
    // A tax amount from its percent of the sub-total, whole rupees, a half to the even rupee.
    static Money TaxAmount(Money subTotal, double percent)
    {
        return PurchaseBill::TaxAmount(subTotal, percent);
    }

    // A new challan: today's challan and order dates.
    static PurchaseChallan New(const QDate& today);
    // A stored challan with its lines in line order, the sub-total their amount total and the tax
    // amounts worked out from it (0 without an account); nullopt when there is none.
    static std::optional<PurchaseChallan> Load(const Database& db, int64_t srNo);
    static std::vector<int64_t> Serials(const Database& db);
    static int64_t NextSerial(const Database& db);
    // The challan with the lowest serial carrying the number, whatever its party.
    static std::optional<int64_t> FindByNumber(const Database& db, const QString& number);
    // The header with its lines, in one transaction; false when there is no such challan.
    static bool Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    // "Last Purchase Rate : " and the rate of the party's latest challan line of the item; ""
    // when there is none.
    static QString LastRateCaption(const Database& db, const QString& partyName, const QString& itemName);

protected:
    Tables TablesOf() const override { return Store; }
    Columns HeaderColumns() const override;
    void WriteLines(const Database& db, int64_t srNo) const override;
};
