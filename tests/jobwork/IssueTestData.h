#pragma once

#include "LotTestData.h"

// Lot issue challans and lot receipts written straight into the company's tables.
namespace IssueTestData {

struct Issued {
    QString LotNo;
    int Palti;
    double Pics;
};

// An issue challan to the party, challan number "LI<serial>" unless given, one line per round,
// item 1.
inline void AddIssue(const Database& db, int64_t srNo, int64_t party, const std::vector<Issued>& lines,
    const QString& challanNo = QString())
{
    db.Execute(QStringLiteral("INSERT INTO tbl_LotIssueMan (SrNo, ChallanNo, ChallanDate, PartyCode) "
                              "VALUES (?, ?, ?, ?)"),
        srNo, challanNo.isNull() ? QStringLiteral("LI%1").arg(srNo) : challanNo, QDate(2026, 6, 1), party);
    int row = 0;
    for (const Issued& l : lines)
        db.Execute(QStringLiteral("INSERT INTO tbl_LotIssueTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, "
                                  "Mtrs, DesignNo, Rate, Amount, LotPaltiNo) VALUES (?, ?, 1, ?, 0, ?, ?, "
                                  "'D', 10, 0, ?)"),
            srNo, ++row, l.LotNo, l.Pics, l.Pics, l.Palti);
}

// A receipt of the party taking grey pieces back from a round.
inline void AddReceipt(
    const Database& db, int64_t srNo, int64_t party, const QString& lotNo, int palti, double grey)
{
    db.Execute(QStringLiteral("INSERT INTO tbl_LotReceiveMan (SrNo, ChallanNo, PartyCode) VALUES (?, ?, ?)"),
        srNo, QStringLiteral("R%1").arg(srNo), party);
    db.Execute(QStringLiteral("INSERT INTO tbl_LotReceiveTrn (SrNo, RowNo, LotNo, ItemCode, GreyMtrs, "
                              "LotPaltiNo) VALUES (?, 1, ?, 1, ?, ?)"),
        srNo, lotNo, grey, palti);
}

} // namespace IssueTestData
