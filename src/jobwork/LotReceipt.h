#pragma once

#include "lotregister/FinishLines.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A receipt of lots issued to a processor and sent back processed: one challan of one firm of
// the house, with one line per lot round (finished, W-finished and damaged pieces, job amount)
// and one row per taka. A line takes no more of a round than the party holds of it: the pieces
// issued to the party less the grey pieces of its other receipts, the lines of one round added
// up in grid order. Saving, updating and deleting run inside the caller's one transaction.
class LotReceipt : public FinishLines {
public:
    static const QString Title; // "Lot Receive Entry", of its messages
    static const QString OverBalance; // "Receive Pics Cannot Be Greater Than Balance Pics..."

    // The grid's current line (from 1): the other lines may not hold its lot number.
    int CurrentRow = 0;

    // The line rules (ValidateGrid), each message complete with its row: per line the entry rules
    // and its round's balance, then the current line's lot number once for each other line
    // holding it.
    QStringList GridMessages(const Database& db) const;
    // The header's rules (ValidateRecord), in order.
    QStringList HeaderMessages(const Database& db, const CompanyContext& company) const;
    // The line rules, else the header's, as Save and Update check them.
    QStringList CheckRules(const Database& db, const CompanyContext& company) const;

    // What a line of this receipt may still take of the round: the pieces issued to the party
    // less the grey pieces of its other receipts, "#0.00"; nullopt when the party was issued
    // nothing of it.
    std::optional<QString> RoundBalance(const Database& db, const QString& lotNo, int palti) const;

    // Draws the serial (the highest stored plus one) and stores the receipt with its lines and
    // taka rows; answers the serial.
    int64_t WriteNew(const Database& db);
    // Rewrites the stored receipt under its serial; one deleted or changed meanwhile throws
    // RecordChangedError. The bill made from it stays as it was made: when the rewrite changes
    // what it was made of, BillLeftAsMade names it, and UpdateNotice tells it.
    void WriteUpdate(const Database& db, int64_t srNo);
    std::optional<QString> BillLeftAsMade;
    QString UpdateNotice(const QString& separator) const;
    // The header, lines and taka rows of the serial.
    static void WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    static std::optional<LotReceipt> Load(const Database& db, int64_t srNo);
    // The stored serials in order.
    static std::vector<Value> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    // The numbers a new receipt proposes: the number after the challan and invoice numbers of
    // the receipt with the highest serial, each on its own; "" while there is none.
    static QString ProposedChallanNo(const Database& db);
    static QString ProposedInvoiceNo(const Database& db);

private:
    int64_t Party() const;
    void WriteRows(const Database& db, int64_t srNo) const;
};
