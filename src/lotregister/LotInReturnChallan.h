#pragma once

#include "lotregister/LotChallan.h"

// A challan of the lot register in-return: lots that go back to a party unprocessed, one line
// per lot with its takas, metres and width. Returns change no lot balance; a lot number is
// checked only within its own grid and for its palti.
class LotInReturnChallan : public LotChallan {
public:
    static const Register InReturn; // tbl_DygIIFmt1LotRegInReturnMan and ...Trn

    struct Line {
        QString ItemCode, ItemName, LotNo, Takas, Mtrs, Width, Rate, Amount, LotPaltiNo, Remarks;
    };

    LotInReturnChallan();

    std::vector<Line> Lines;

    // Takas as a plain number, metres and amount "#0.00".
    QStringList TotalTexts() const override;
    // Item, lot number, the lot number once in the grid, a palti; nothing on takas or metres.
    QStringList GridMessages(const Database& db) const override;

    static std::optional<LotInReturnChallan> Load(const Database& db, int64_t srNo);

protected:
    QString FirstItemName() const override;
    std::vector<QString> LineAmounts() const override;
    void WriteLines(const Database& db, int64_t srNo) const override;
};
