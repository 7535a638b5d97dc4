#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A challan of the lot register in: the lots a party sends in, one line per lot round. The
// lines hold the texts of the entry's grid cells; numbers are read from them as they are
// stored (a text that does not start with a number is 0). Saving, updating and deleting run
// inside the caller's one transaction.
class LotInChallan {
public:
    static const QString Title; // "Lot Register (In-Coming) Entry", of its messages

    struct Line {
        QString ItemCode, ItemName, LotNo, Cut, Pics, DesignNo, Rate, Amount, LotPaltiNo, Remarks;
    };

    QString SrNo; // "" while a new challan is entered
    QString ChallanNo;
    QDate ChallanDate;
    QString PartyCode, PartyName;
    QString Remarks;
    std::vector<Line> Lines;

    // The three total boxes: the cut as a plain number, pieces and amount "#0.00".
    struct Totals {
        QString Cut, Pics, Amount;
    };
    Totals ComputeTotals() const;
    // Pics times Rate, "#0.00".
    static QString LineAmount(const QString& pics, const QString& rate);

    // The grid's rules, line by line (ValidateGrid), each message complete ("  Row No. = n"
    // where it names a line); the stored serial's own lines do not count against its lot numbers.
    QStringList GridMessages(const Database& db) const;
    // The header's rules (ValidateRecord).
    QStringList HeaderMessages() const;
    // The grid's rules, else the header's, as Save and Update check them.
    QStringList CheckRules(const Database& db) const;

    // Draws the serial (the highest stored plus one) and stores the challan; answers the serial.
    int64_t WriteNew(const Database& db);
    // Rewrites the stored challan under its serial, lines numbered 1..n in order; lines keep
    // the Width the year end gave their round.
    void WriteUpdate(const Database& db, int64_t srNo) const;
    static void WriteDelete(const Database& db, int64_t srNo);
    // The delete guard: "" or why the challan stays.
    static QString DeleteGuard(const Database& db, int64_t srNo);

    static std::optional<LotInChallan> Load(const Database& db, int64_t srNo);
    // The stored serials in order.
    static std::vector<Value> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    // The lot number proposed for line 1: the numeric value of the last line of the latest
    // challan plus one; "" when the register has no line.
    static QString ProposedLotNo(const Database& db);
    // The lot number of a line added below another: its numeric value plus one.
    static QString NextLotNo(const QString& lotNo);
    // The serial in the key box, when it is one.
    std::optional<int64_t> StoredSerial() const;

private:
    void WriteRows(const Database& db, int64_t srNo, const QHash<QString, Value>& widths) const;
};
