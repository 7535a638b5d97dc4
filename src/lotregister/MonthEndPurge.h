#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>

// The month-end purge of the lot register: every lot round fully dispatched (its grey pieces out
// reach its received pieces) and received up to a date leaves the register with its in lines and
// dispatch lines; challans and dispatches left without lines go too (a dispatch with its taka
// rows), and the remaining headers take their totals from their lines again. It cannot be
// undone; it runs in one transaction, so a failure, or the program ending half-way, leaves the
// company as it was. The in-return register, bills, ledger rows and receipts are not touched.
class MonthEndPurge {
public:
    static const QString Title; // "Month End Processing"
    static const QString FirstQuestion;
    // The second question, its two parts joined by the separator.
    static QString SecondQuestion(const QString& separator);
    // The closing message, naming the date as the date box shows it.
    static QString DoneMessage(const QDate& upTo);

    struct Result {
        int64_t Rounds = 0; // rounds found cleared
        int64_t InLines = 0, DispatchLines = 0; // lines deleted
        int64_t InChallans = 0, Dispatches = 0; // headers deleted
    };

    // The whole purge up to `upTo` (rounds received on that day included) in one transaction.
    // DbError when it fails; nothing is changed then.
    static Result Run(const Database& db, const QDate& upTo);

    // The steps, in the order Run takes them, each inside the caller's transaction. Marking
    // first lists the cleared rounds and empties every mark, then marks the lines of those rounds
    // "YES"; it answers the number of rounds.
    static int64_t MarkClearedLotsInLotRegIn(const Database& db, const QDate& upTo);
    static void MarkClearedLotsInInvoice(const Database& db);
    static int64_t DeleteMarkedLotRegInLines(const Database& db);
    static int64_t DeleteMarkedInvoiceLines(const Database& db);
    static int64_t DeleteEmptyLotRegInMan(const Database& db);
    // Dispatches without lines, with their taka rows.
    static int64_t DeleteEmptyInvoiceMan(const Database& db);
    static void RetotalLotRegInMan(const Database& db);
    static void RetotalInvoiceMan(const Database& db);
};
