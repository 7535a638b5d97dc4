#pragma once

#include "lotregister/FinishLines.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A lot dispatch (lot register out): one challan of one firm of the house sending processed
// lots back to their party, with one line per lot round and one row per taka. A dispatch posts
// nothing into the ledger. Saving, updating and deleting run inside the caller's one transaction.
class Dispatch : public FinishLines {
public:
    static const QString Title; // "Invoice Entry", of its messages

    // The bill made from the dispatch, as stored; saving leaves it alone.
    QString BillDetails;
    // That bill's serial, and the folder of the company of the list it was made in when that is
    // another one ("" for this company, whose bill's delete empties all three).
    std::optional<int64_t> BillSrNo;
    QString BillFolder;

    static const QString OverBalance; // "Despatch Pics Cannot Be Greater Than Balance Pics..."
    // The line grid's rules (ValidateGrid), each message complete with its row: per line the
    // five entry rules, then its round's balance. A round's balance is what it received less
    // what other dispatches took; the lines of this dispatch for one round are added up in grid
    // order, so the line that goes past the balance is the one refused.
    QStringList GridMessages(const Database& db) const;
    // The header's rules (ValidateRecord), in order.
    QStringList HeaderMessages(const Database& db, const CompanyContext& company) const;
    // The grid's rules, else the header's, as Save and Update check them.
    QStringList CheckRules(const Database& db, const CompanyContext& company) const;

    // The challan number a firm's choice proposes (AutoChallanNo): the challan box holds the
    // firm's prefix; the number after that of the firm's latest dispatch by serial, or "" when
    // the firm has none. A stored dispatch and firm code 0 keep the box as it is.
    QString ProposedChallanNo(const Database& db) const;

    // Draws the serial (the highest stored plus one) and stores the dispatch with its lines
    // and taka rows; answers the serial.
    int64_t WriteNew(const Database& db);
    // Rewrites the stored dispatch under its serial; its bill details stay as stored. One changed
    // or deleted meanwhile throws RecordChangedError.
    void WriteUpdate(const Database& db, int64_t srNo);
    // The header, lines and taka rows of the serial; nothing else (no bill, ledger row or receipt).
    static void WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});

    static std::optional<Dispatch> Load(const Database& db, int64_t srNo);
    // Every stored dispatch, in serial order, loaded and written again under its serial as an
    // update (the month-end purge, after it deleted lines): lines numbered 1..n in their order,
    // totals from the lines, taka rows naming the first line's lot. No line is left out. Runs
    // inside the caller's transaction.
    static void ComingFromMonthEnd(const Database& db);
    // The stored serials in order.
    static std::vector<Value> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);

private:
    void WriteRows(const Database& db, int64_t srNo) const;
};
