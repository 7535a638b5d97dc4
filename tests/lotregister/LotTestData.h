#pragma once

#include "QueryRows.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// Rows the lot register tests start from, written straight into the company's tables.
namespace LotTestData {

// What a query returns: a text per row, its cells joined by `separator`.
using ::QueryRows;

inline void AddParty(const Database& db, int64_t code, const QString& name)
{
    db.Execute(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, 'SD', 0)"),
        code, name);
}

inline void AddItem(const Database& db, int64_t code, const QString& name)
{
    db.Execute(
        QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, Units) VALUES (?, ?, 'Pics')"), code, name);
}

struct Round {
    QString LotNo;
    int Palti;
    double Pics;
};

// An in challan of the party with one line per round, item 1.
inline void AddInChallan(const Database& db, int64_t srNo, int64_t party, const std::vector<Round>& rounds)
{
    db.Execute(
        QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode) "
                       "VALUES (?, ?, ?, ?)"),
        srNo, QStringLiteral("C%1").arg(srNo), QDate(2026, 5, 1), party);
    int row = 0;
    for (const Round& r : rounds)
        db.Execute(
            QStringLiteral(
                "INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, "
                "Mtrs, DesignNo, Rate, Amount, LotPaltiNo) VALUES (?, ?, 1, ?, 0, ?, ?, 'D', 10, 0, ?)"),
            srNo, ++row, r.LotNo, r.Pics, r.Pics, r.Palti);
}

// A dispatch line taking grey pieces from a round.
inline void DispatchGrey(const Database& db, const QString& lotNo, int palti, double grey, int64_t srNo = 1)
{
    db.Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, GreyMtrs, "
                              "LotPaltiNo) VALUES (?, 1, ?, 1, ?, ?)"),
        srNo, lotNo, grey, palti);
}

// A line of the in-return register.
inline void AddReturn(const Database& db, int64_t srNo, const QString& lotNo, int palti, double pics)
{
    db.Execute(
        QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInReturnTrn (SrNo, RowNo, ItemCode, LotNo, Takas, "
                       "Mtrs, LotPaltiNo) VALUES (?, 1, 1, ?, ?, ?, ?)"),
        srNo, lotNo, pics, pics, palti);
}

// A dispatch header of the party on that date, its payment mark "YES" or "NO".
inline void AddPaymentHeader(
    const Database& db, int64_t srNo, int64_t party, const QDate& date, const QString& paid)
{
    db.Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, InvoiceDate, PartyCode, PmtRecd) "
                              "VALUES (?, ?, ?, ?)"),
        srNo, date, party, paid);
}

// The serials of the dispatches marked paid, in order, separated by blanks.
inline QString PaidSerials(const Database& db)
{
    QStringList out;
    Statement st = db.Query(
        QStringLiteral("SELECT SrNo FROM tbl_DygIIFmt1InvoiceMan WHERE PmtRecd = 'YES' ORDER BY SrNo"));
    while (st.Step())
        out << st.Column(0).ToText();
    return out.join(u' ');
}

} // namespace LotTestData
