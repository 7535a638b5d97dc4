/*
 * Holds the three fixed book descriptions and builds a party's bill listing from whichever one the
 * caller passes. ForMode and the accessors hand out references into one static table, so a Book
 * obtained here stays valid while the program runs, and List and MoneyColumns take the name of the
 * received or paid column from the same entry. SetMark works on a single listed bill and leaves
 * the marking itself to BillSettlement.
 */
#include "vouchers/MarkOutStandingAsCleared.h"

#include "platform/Recordset.h"
#include "vouchers/BillSettlement.h"

#include <array>

namespace {

const std::array<MarkOutStandingAsCleared::Book, 3>& ClearableBooks()
{
    // The order matters: Sales, Purchase and GenPurchase pick their entries by index 0, 1 and 2,
    // so a book inserted or moved here changes what they return.
    static const std::array<MarkOutStandingAsCleared::Book, 3> books { {
        { QStringLiteral("MarkOutStdSalesAsCleared"), QStringLiteral("Mark OutStanding Sales"),
            QStringLiteral("qry_OutStandingSalesReportForMarkClear"), QStringLiteral("TotBillWiseRecAmt"),
            QStringLiteral("SAL"), QStringLiteral("OpSales") },
        { QStringLiteral("MarkOutStdPurchaseAsCleared"), QStringLiteral("Mark OutStanding Purchase"),
            QStringLiteral("qry_OutStandingPurchaseReportMarkClear"), QStringLiteral("TotBillWisePaidAmt"),
            QStringLiteral("PUR"), QStringLiteral("OpPurchase") },
        { QStringLiteral("MarkOutStdGenPurchaseAsCleared"),
            QStringLiteral("Mark OutStanding General Purchase"),
            QStringLiteral("qry_OutStandingGenPurchaseReportMarkClear"), QStringLiteral("TotBillWisePaidAmt"),
            QStringLiteral("GPR"), QStringLiteral("OpGenPur") },
    } };
    return books;
}

} // namespace

const MarkOutStandingAsCleared::Book* MarkOutStandingAsCleared::ForMode(const QString& onLineMode)
{
    // Case and blanks around the argument are ignored, so " markoutstdsalesascleared " still finds
    // the sales book.
    for (const Book& b : ClearableBooks())
        if (b.Mode.compare(onLineMode.trimmed(), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const MarkOutStandingAsCleared::Book& MarkOutStandingAsCleared::Sales()
{
    return ClearableBooks()[0];
}

const MarkOutStandingAsCleared::Book& MarkOutStandingAsCleared::Purchase()
{
    return ClearableBooks()[1];
}

const MarkOutStandingAsCleared::Book& MarkOutStandingAsCleared::GenPurchase()
{
    return ClearableBooks()[2];
}

Recordset MarkOutStandingAsCleared::List(
    const Database& db, const Book& book, int64_t party, const QDate& from, const QDate& to)
{
    // The query and column names are the program's own; the values are bound.
    const QString sql = QStringLiteral(
        "SELECT SrNo, ShortDate(InvoiceDate) AS BillDate, InvoiceNo, InvoiceAmt AS InvAmt, %1, "
        "TotBillWiseBalAmt, Type, MarkOutStandingCleared FROM %2 WHERE AccCode = ? AND (Type = ? OR Type = "
        "?) "
        "AND InvoiceDate >= ? AND InvoiceDate <= ? ORDER BY InvoiceDate, EffectiveNo(InvoiceNo)")
                            .arg(book.Received, book.Query);
    // The values bind in the order of the question marks: account, bill type, opening type, then
    // both dates, which are inclusive.
    return Recordset::Open(db, sql, { party, book.BillType, book.OpeningType, from, to });
}

QStringList MarkOutStandingAsCleared::MoneyColumns(const Book& book)
{
    return { QStringLiteral("InvAmt"), book.Received, QStringLiteral("TotBillWiseBalAmt") };
}

void MarkOutStandingAsCleared::SetMark(const Database& db, const ListedBill& bill, bool cleared)
{
    Transaction tx(db, Transaction::Kind::Immediate);
    // The serial of a bill deleted meanwhile may have been drawn again by another party's bill:
    // that one is not the bill the user marks.
    if (!bill.Stands(db))
        throw RecordChangedError();
    // Reached once the bill was found standing; check and mark share the transaction, and the
    // throw above leaves before anything is marked.
    BillSettlement::MarkBill(db, bill.Type, bill.SrNo, bill.BillNo, cleared);
    tx.Commit();
}
