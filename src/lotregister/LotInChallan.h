#pragma once

#include "lotregister/LotChallan.h"

#include <QHash>

// A challan of the lot register in: the lots a party sends in, one line per lot round, each
// received in pieces (stored in both Takas and Mtrs).
class LotInChallan : public LotChallan {
public:
    static const Register In; // tbl_DygIIFmt1LotRegInMan and tbl_DygIIFmt1LotRegInTrn

    struct Line {
        QString ItemCode, ItemName, LotNo, Cut, Pics, DesignNo, Rate, Amount, LotPaltiNo, Remarks;
    };

    LotInChallan();

    std::vector<Line> Lines;

    // The three total boxes: the cut as a plain number, pieces and amount "#0.00".
    struct Totals {
        QString Cut, Pics, Amount;
    };
    Totals ComputeTotals() const;
    QStringList TotalTexts() const override;

    // The stored serial's own lines do not count against its lot numbers; a stored challan
    // keeps every round a dispatch names.
    QStringList GridMessages(const Database& db) const override;

    static void WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded = {});
    // The delete guard: "" or why the challan stays.
    static QString DeleteGuard(const Database& db, int64_t srNo);

    static std::optional<LotInChallan> Load(const Database& db, int64_t srNo);
    static std::vector<Value> Serials(const Database& db);
    static bool Exists(const Database& db, int64_t srNo);
    // The lot number proposed for line 1: the numeric value of the last line of the latest
    // challan plus one; "" when the register has no line.
    static QString ProposedLotNo(const Database& db);
    // The lot number of a line added below another: its numeric value plus one.
    static QString NextLotNo(const QString& lotNo);

    // Lines of this shape under another register's table (the lot issue keeps them too): the
    // totals, the lines of a serial with their item's name ("" when the item has gone), and
    // their rows written with Takas and Mtrs both the pieces (and Width by round, when given).
    static Totals TotalsOf(const std::vector<Line>& lines);
    static std::vector<QString> AmountsOf(const std::vector<Line>& lines);
    static std::vector<Line> ReadLines(const Database& db, const QString& trn, int64_t srNo);
    static void InsertLines(const Database& db, const QString& trn, int64_t srNo,
        const std::vector<Line>& lines, const QHash<QString, Value>* widths = nullptr);

protected:
    QString FirstItemName() const override;
    std::vector<QString> LineAmounts() const override;
    void WriteLines(const Database& db, int64_t srNo) const override;
    // Lines keep the Width the year end gave their round.
    void ReplaceRows(const Database& db, int64_t srNo) const override;
};
