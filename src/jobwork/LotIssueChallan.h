#pragma once

#include "lotregister/LotInChallan.h"

// A challan of lots issued to another processor: the lot register's challan header over lines of
// the in challan's shape (pieces in both Takas and Mtrs), each going out under a palti of its lot.
// What a party's receipts took back under a lot and palti stays issued to that party: a change or
// delete that would leave less issued is refused.
class LotIssueChallan : public LotChallan {
public:
    static const Register Issue; // tbl_LotIssueMan and tbl_LotIssueTrn
    static const QString Title; // "Lot Issue Register Entry", of the entry's boxes
    static const QString Received; // why a received round's lot stays

    using Line = LotInChallan::Line;

    LotIssueChallan();

    std::vector<Line> Lines;
    // The grid's current line (from 1): the other lines may not hold its lot number.
    int CurrentRow = 0;

    // The cut as a plain number, pieces and amount "#0.00".
    QStringList TotalTexts() const override;
    // Item, lot number and pieces of every line, then the current line's lot number once for
    // each other line that holds it.
    QStringList GridMessages(const Database& db) const override;
    // The challan number first, then party and transactions.
    QStringList HeaderMessages() const override;
    // The rules; once they pass, a stored challan's receipts (UpdateGuard).
    QStringList CheckRules(const Database& db) const override;

    // A stored challan rewritten as this one: the lock message with the line ("  Row No. = n")
    // for each round whose pieces issued to its party would fall below what the party's
    // receipts took back. A new challan issues more and is never held.
    QStringList UpdateGuard(const Database& db) const;
    // The challan deleted: "" or the lock message.
    static QString DeleteGuard(const Database& db, int64_t srNo);
    // The lot number of a stored line may change while no receipt names its round.
    static QString ChangeGuard(const Database& db, const QString& lotNo, int palti);

    static std::optional<LotIssueChallan> Load(const Database& db, int64_t srNo);
    // The number after the challan number of the latest challan (highest serial); "" for none.
    static QString ProposedChallanNo(const Database& db);

protected:
    QString FirstItemName() const override;
    std::vector<QString> LineAmounts() const override;
    void WriteLines(const Database& db, int64_t srNo) const override;
};
