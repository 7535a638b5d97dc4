#pragma once

#include "platform/Database.h"
#include "stores/ItemConsumptionBill.h"

#include <QDate>
#include <QString>

// Masters and bills of the consumption tests: two items, two parties (one with a quote in its
// name) and bills made as the entry makes them.
namespace StoresTestData {

constexpr int64_t Yarn = 1;
constexpr int64_t Dye = 2;
constexpr int64_t Shah = 301;
constexpr int64_t DSouza = 302;

inline void AddMasters(const Database& db)
{
    db.Execute(
        QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (?, 'YARN'), (?, 'DYE')"), Yarn, Dye);
    db.Execute(
        QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode) VALUES "
                       "(?, 'SHAH MILLS', 'SUNDRY CREDITORS'), (?, 'D''SOUZA PRINTS', 'SUNDRY CREDITORS')"),
        Shah, DSouza);
}

// A line as the grid holds it: names as the lookups wrote them, Qty worked out.
inline ItemConsumptionBill::Line Line(const char* challan, int64_t item, const QString& itemName,
    int64_t party, const QString& partyName, const char* cut, const char* pics)
{
    ItemConsumptionBill::Line l;
    l.PartyChallanNo = QString::fromLatin1(challan);
    l.PartyChallanDate = QStringLiteral("01/05/2026");
    l.ItemCode = QString::number(item);
    l.ItemName = itemName;
    l.PartyCode = QString::number(party);
    l.PartyName = partyName;
    l.Cut = QString::fromLatin1(cut);
    l.Pics = QString::fromLatin1(pics);
    l.Qty = ItemConsumptionBill::Quantity(l.Cut, l.Pics);
    return l;
}

inline ItemConsumptionBill Bill(const QString& number, const QDate& date = QDate(2026, 5, 10))
{
    ItemConsumptionBill b;
    b.ChallanNo = number;
    b.InvoiceDate = date;
    b.Lines.push_back(
        Line("C-1", Yarn, QStringLiteral("YARN"), Shah, QStringLiteral("SHAH MILLS"), "2.50", "4.00"));
    return b;
}

inline int Count(const Database& db, const QString& table)
{
    return int(db.Scalar(QStringLiteral("SELECT count(*) FROM ") + table).ToInt());
}

} // namespace StoresTestData
