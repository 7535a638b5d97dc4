#pragma once

#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <vector>

// Lot register rows the month-end purge tests start from, written straight into the tables.
namespace MonthEndPurgeTestData {

struct InLine {
    QString LotNo;
    int Palti;
    double Pics;
    double Cut = 1;
    Money Amount = Money::Rupees(10);
};

// An in challan received on `date` with a line per round; its totals are left wrong on purpose
// (0), so that a test sees them written again.
inline void InChallan(const Database& db, int64_t srNo, const QDate& date, const std::vector<InLine>& lines)
{
    db.Execute(
        QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInMan (SrNo, ChallanNo, ChallanDate, PartyCode, "
                       "TotalTakas, TotalMtrs, TotalAmt) VALUES (?, ?, ?, 101, 0, 0, 0)"),
        srNo, QStringLiteral("IN-%1").arg(srNo), date);
    int row = 0;
    for (const InLine& l : lines)
        db.Execute(
            QStringLiteral(
                "INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, "
                "Mtrs, DesignNo, Rate, Amount, LotPaltiNo) VALUES (?, ?, 1, ?, ?, ?, ?, 'D', 1, ?, ?)"),
            srNo, ++row, l.LotNo, l.Cut, l.Pics, l.Pics, l.Amount, l.Palti);
}

struct OutLine {
    QString LotNo;
    int Palti;
    double Grey;
    double Takas = 2;
    Money GreyAmt = Money::Rupees(5);
    Money JobAmt = Money::Rupees(7);
    int64_t Item = 1;
};

// A dispatch with its lines (row numbers in order) and two taka rows naming `takaLot`; its
// totals left at 0.
inline void OutDispatch(
    const Database& db, int64_t srNo, const std::vector<OutLine>& lines, const QString& takaLot = QString())
{
    db.Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, InvoiceNo, InvoiceDate, "
                              "PartyCode, TripNo, PmtRecd, Remarks, TotalDespatchMtrs, TotalGreyMtrs, "
                              "TotalGreyAmt, TotalJobAmt, Firmcode) "
                              "VALUES (?, ?, ?, '2026-06-01', 101, 1, 'NO', '', 0, 0, 0, 0, 1)"),
        srNo, QStringLiteral("F/%1").arg(srNo), QString::number(srNo));
    int row = 0;
    for (const OutLine& l : lines)
        db.Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceTrn (SrNo, RowNo, LotNo, ItemCode, StyleCode, "
                           "JobRate, LotOver, DespatchMtrs, WFinishMtrs, DamageMtrs, TakaDetails, "
                           "GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo, "
                           "TakaDetailsForPrint, Remarks) "
                           "VALUES (?, ?, ?, ?, 1, 4.5, 'N', ?, 0, 0, '', ?, 10, ?, ?, ?, ?, '', '')"),
            srNo, ++row, l.LotNo, l.Item, l.Grey, l.Grey, l.GreyAmt, l.JobAmt, l.Takas, l.Palti);
    for (int t = 1; t <= 2; ++t)
        db.Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceTrnTakaDet (GreyMtrs, SrNo, RowNo, SendMtrs, "
                           "LotNo, ChallanNo) VALUES (100, ?, ?, 100, ?, ?)"),
            srNo, t, takaLot, QStringLiteral("F/%1").arg(srNo));
}

} // namespace MonthEndPurgeTestData
