#pragma once

#include "common/ListedBill.h"
#include "platform/Database.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Marking a party's bills cleared by hand, or taking the mark away, without a voucher: a bill
// marked cleared counts as settled in the outstanding lists, whatever was received or paid
// against it. One of three books, fixed by the window's opener.
class MarkOutStandingAsCleared {
public:
    struct Book {
        QString Mode; // the opener's OnLineMode
        QString Caption;
        QString Query; // the book's saved query of every bill
        QString Received; // its received or paid column
        QString BillType; // "SAL", "PUR", "GPR"
        QString OpeningType; // "OpSales", "OpPurchase", "OpGenPur"
    };
    // The book of an OnLineMode; nullptr for another mode.
    static const Book* ForMode(const QString& onLineMode);
    static const Book& Sales();
    static const Book& Purchase();
    static const Book& GenPurchase();

    // The party's bills and opening bills of the book dated from..to, those marked cleared
    // included, by date and number: SrNo, BillDate, InvoiceNo, InvAmt, the received or paid
    // total, TotBillWiseBalAmt, Type, MarkOutStandingCleared. InvAmt is the bill's amount as
    // stored (money), for the bill's mark to be asked of the bill the list showed.
    static Recordset List(
        const Database& db, const Book& book, int64_t party, const QDate& from, const QDate& to);
    // The columns of the listing that hold money.
    static QStringList MoneyColumns(const Book& book);

    // Clear ("Yes") or UnClear (empty) one listed bill, in one transaction: an opening bill by its
    // document's serial, type and number, another by its type and serial. The bill is first found
    // inside the transaction to stand as listed (its party and amount too, ListedBill): otherwise
    // RecordChangedError, and nothing is marked.
    static void SetMark(const Database& db, const ListedBill& bill, bool cleared);
};
