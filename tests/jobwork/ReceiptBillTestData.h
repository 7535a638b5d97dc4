#pragma once

#include "DispatchTestData.h"
#include "bills/PurchaseBill.h"
#include "jobwork/LotReceipt.h"
#include "platform/Database.h"

// A bill made from a receipt, completed as a user does in the purchase window (an expense
// account for a bill without a book) and saved as that window saves it: the bill, then its step,
// in one transaction.
namespace ReceiptBillTestData {

inline PurchaseBill Completed(const Database& db, const PurchaseBill::MadeBill& made, int64_t expenses)
{
    PurchaseBill b = PurchaseBill::New(db, PurchaseBill::Kind::GenPur, false, made.BillDate);
    b.BVNo = made.BillNo;
    b.Date = b.ChlDt = b.OrdDt = b.LRDt = made.BillDate;
    b.AccCode = made.PartyCode;
    b.PartyName = made.PartyName;
    b.BookCode = made.BookCode != 0 ? made.BookCode : expenses;
    b.Lines = made.Lines;
    b.BasicAmt = PurchaseBill::TotalsOf(b.Lines).Amount;
    b.RecalcBillTotal();
    return b;
}

inline int64_t Save(const Database& db, const PurchaseBill::MadeBill& made, int64_t expenses)
{
    PurchaseBill b = Completed(db, made, expenses);
    Transaction tx(db, Transaction::Kind::Immediate);
    const int64_t srNo = b.SaveNew(db);
    if (made.SaveStep)
        made.SaveStep(db, srNo);
    tx.Commit();
    return srNo;
}

// A stored lot receipt of party 201, invoice "INV-7" of 10 June, one line per (lot, finished
// pieces), job rate 12.50.
inline LotReceipt StoredLotReceipt(const Database& db, std::vector<std::pair<const char*, const char*>> lines)
{
    LotReceipt r;
    r.FirmCode = QStringLiteral("1");
    r.ChallanNo = QStringLiteral("R1");
    r.InvoiceNo = QStringLiteral("INV-7");
    r.InvoiceDate = QDate(2026, 6, 10);
    r.PartyCode = QStringLiteral("201");
    r.PartyName = QStringLiteral("SHREE PROCESSORS");
    for (const auto& [lot, finish] : lines)
        r.Lines.push_back(DispatchTestData::Line(QString::fromLatin1(lot), QString::fromLatin1(finish)));
    Transaction tx(db, Transaction::Kind::Immediate);
    r.WriteNew(db);
    tx.Commit();
    return r;
}

} // namespace ReceiptBillTestData
