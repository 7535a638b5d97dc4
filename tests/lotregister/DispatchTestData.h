#pragma once

#include "LotTestData.h"
#include "lotregister/Dispatch.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>

// Firms, job types and dispatches the dispatch tests start from.
namespace DispatchTestData {

inline void AddFirm(const Database& db, int64_t code, const QString& name, const QString& prefix,
    const QString& add1 = QString(), const QString& add2 = QString(), const QString& city = QString())
{
    db.Execute(QStringLiteral("INSERT INTO tbl_FirmMaster (Code, Name, Firmcode, Add1, Add2, City, Phone) "
                              "VALUES (?, ?, ?, ?, ?, ?, '99999 00000')"),
        code, name, prefix, add1, add2, city);
}

inline void AddJobType(const Database& db, int64_t code, const QString& name)
{
    db.Execute(QStringLiteral("INSERT INTO tbl_DygIIFmt1StyleMaster (Code, Name, JobRate) VALUES (?, ?, 0)"),
        code, name);
}

// A line of lot `lot`, round 1, item 1 and job type 1: finish, W-finish and damage pieces at
// the job rate, grey and takas their sum, the job amount finish x rate.
inline Dispatch::Line Line(const QString& lot, const QString& finish,
    const QString& wfinish = QStringLiteral("0"), const QString& damage = QStringLiteral("0"),
    const QString& rate = QStringLiteral("12.50"))
{
    const double sum = finish.toDouble() + wfinish.toDouble() + damage.toDouble();
    Dispatch::Line l;
    l.LotNo = lot;
    l.ItemCode = QStringLiteral("1");
    l.ItemName = QStringLiteral("GREY POPLIN");
    l.JobCode = QStringLiteral("1");
    l.JobName = QStringLiteral("DYEING");
    l.JobRate = rate;
    l.Over = QStringLiteral("N");
    l.FinishPics = finish;
    l.WFinishPics = wfinish;
    l.DamagePics = damage;
    l.GreyMtrs = QString::number(sum, 'f', 2);
    l.GreyRate = QStringLiteral("100.00");
    l.GreyAmt = QStringLiteral("0.00");
    l.JobAmt = QString::number(finish.toDouble() * rate.toDouble(), 'f', 2);
    l.Takas = QString::number(sum, 'f', 0);
    l.LotPaltiNo = QStringLiteral("1");
    return l;
}

// A dispatch of firm 1 to party 101 on 10 June 2026, ready to save.
inline Dispatch Make(const QString& challanNo,
    std::vector<Dispatch::Line> lines = { Line(QStringLiteral("100"), QStringLiteral("40")) })
{
    Dispatch d;
    d.FirmCode = QStringLiteral("1");
    d.FirmName = QStringLiteral("ASHOK PROCESSORS");
    d.ChallanNo = challanNo;
    d.InvoiceNo = challanNo;
    d.InvoiceDate = QDate(2026, 6, 10);
    d.PartyCode = QStringLiteral("101");
    d.PartyName = QStringLiteral("SHAH FABRICS");
    d.Lines = std::move(lines);
    return d;
}

inline int64_t Save(const Database& db, Dispatch& d)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    const int64_t s = d.WriteNew(db);
    tx.Commit();
    return s;
}

// Firms 1 (prefix AB) and 2 (prefix CD), party 101, item 1 and job type 1.
inline void AddMasters(const Database& db)
{
    LotTestData::AddParty(db, 101, QStringLiteral("SHAH FABRICS"));
    LotTestData::AddItem(db, 1, QStringLiteral("GREY POPLIN"));
    AddJobType(db, 1, QStringLiteral("DYEING"));
    AddFirm(db, 1, QStringLiteral("ASHOK PROCESSORS"), QStringLiteral("AB"), QStringLiteral("Plot 7, GIDC"),
        QStringLiteral("Pandesara"), QStringLiteral("Surat"));
    AddFirm(db, 2, QStringLiteral("CHETAN DYEING"), QStringLiteral("CD"));
}

} // namespace DispatchTestData
