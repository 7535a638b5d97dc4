#pragma once

#include "db/DocumentStamp.h"
#include "platform/Database.h"
#include "platform/SqlFunctions.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A receipt of finished goods back from a job worker with his invoice: one line per job-work lot
// sent to him (pieces received, rate, job amount), charged to an expense book. A line takes no
// more of a lot than the job worker holds of it: the pieces sent to him under the lot less the
// grey pieces of his other receipts, the lines of one lot added up in grid order. Writes run
// inside the caller's one transaction.
class JobworkReceipt {
public:
    static const QString Title; // "Jobwork Received Entry"
    static const QString OverBalance; // "Received Grey Mtrs Cannot Be Greater Than Balance Grey Mtrs..."
    // A number no longer than its effective form.
    static constexpr int NumberLength = SqlFunctions::EffectiveLength;

    // The grid's cells after the row number, in its column order.
    struct Line {
        QString Dummy, LotNo, GreyItem, BalPics, RecPics, FnshItemCode, FnshItemName, RecFnshPics, Dtls, Rate,
            JobAmt, Remarks;
    };

    QString SrNo; // "" while a new receipt is entered
    QString ChallanNo, InvoiceNo;
    QDate InvoiceDate;
    QString JobworkCode, JobworkName;
    QString BookCode, BookName;
    QString Remarks, AddLessNarration;
    // The header's total job amount as loaded ("" for a receipt not loaded); a write stores the
    // sum of the lines' amounts.
    QString TotalItemAmt;
    std::vector<Line> Lines;
    // The stored rows as loaded or last written: an update or delete of a receipt another
    // workstation changed since is refused (RecordChangedError).
    DocumentStamp Stored;
    // The grid's current line (from 1): the other lines may not hold its lot number.
    int CurrentRow = 0;

    // Per line the entry rules and the lot's balance, each with "  Row No. = " and its row; then
    // the current line's lot number once for each other line holding it.
    QStringList GridMessages(const Database& db) const;
    // The header's rules, in order.
    QStringList HeaderMessages(const Database& db) const;
    // The line rules, else the header's, as Save and Update check them.
    QStringList CheckRules(const Database& db) const;

    // What a line of this receipt may still take of a lot: sent to the job worker less his other
    // receipts' grey pieces (nothing for a lot never sent to him).
    std::optional<__int128> Available(const Database& db, const QString& lotNo) const;

    // Totals of received and finished pieces, "#0.00", and of the job amounts as the lines store
    // them, with at least two places and every further digit.
    struct Totals {
        QString RecPics, RecFnshPics, JobAmt;
    };
    Totals ComputeTotals() const;
    // Pieces times rate, "#0.00", exact: a line's job amount whenever either changes (a typed
    // amount stands until then).
    static QString JobAmount(const QString& pieces, const QString& rate);

    // What New proposes: the book of the latest receipt (none when its code is 0 or there is no
    // receipt) and the Dtls mark of the latest stored line ("Y" or "N").
    struct Defaults {
        QString BookCode, BookName, Dtls = QStringLiteral("N");
    };
    static Defaults Proposed(const Database& db);
    // The job worker's lots with a balance above 0 into the connection's lot list. For a stored
    // receipt (`ownReceipt`) each balance is what a line of it may take: its own pieces of the lot
    // given back, so that a lot it received whole is listed too.
    static void FillLotList(
        const Database& db, const QString& jobworkCode, std::optional<int64_t> ownReceipt = std::nullopt);

    int64_t WriteNew(const Database& db);
    // Rewrites the stored receipt under its serial, keeping the bill made from it; one deleted or
    // changed meanwhile throws RecordChangedError. The bill stays as it was made: when the rewrite
    // changes what it was made of, BillLeftAsMade names it.
    void WriteUpdate(const Database& db, int64_t srNo);
    std::optional<QString> BillLeftAsMade;
    // What the window tells once such an update has landed; "" otherwise.
    QString UpdateNotice(const QString& separator) const;
    static void WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});
    static std::optional<JobworkReceipt> Load(const Database& db, int64_t srNo);
    static std::vector<Value> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    std::optional<int64_t> StoredSerial() const;

private:
    void WriteRows(const Database& db, int64_t srNo) const;
};
