/*
 * Holds a challan of lots returned to a party, with takas, metres and width as separate grid
 * texts. Load reads header, lines and stamp in one transaction, GridMessages checks the lines, and
 * WriteLines parses the texts into a row for each line. It does not override ReplaceRows, so
 * updating a stored challan is left to the base class.
 */
#include "lotregister/LotInReturnChallan.h"

#include "common/NumberText.h"

#include "platform/Rounding.h"

// Width is a grid field here and is written with each line, so no column is named to be kept by
// round.
const LotChallan::Register LotInReturnChallan::InReturn { QStringLiteral("tbl_DygIIFmt1LotRegInReturnMan"),
    QStringLiteral("tbl_DygIIFmt1LotRegInReturnTrn"), LotRules::Register::InReturn };

LotInReturnChallan::LotInReturnChallan()
    : LotChallan(InReturn)
{
}

QStringList LotInReturnChallan::TotalTexts() const
{
    std::vector<QString> takas, mtrs, amount;
    for (const Line& l : Lines) {
        takas.push_back(l.Takas);
        mtrs.push_back(l.Mtrs);
        amount.push_back(l.Amount);
    }
    return { PlainSum(takas), FixedSum(mtrs), FixedSum(amount) };
}

std::vector<QString> LotInReturnChallan::LineAmounts() const
{
    std::vector<QString> amounts;
    for (const Line& l : Lines)
        amounts.push_back(l.Amount);
    return amounts;
}

QString LotInReturnChallan::FirstItemName() const
{
    return Lines.empty() ? QString() : Lines.front().ItemName;
}

QStringList LotInReturnChallan::GridMessages(const Database& db) const
{
    const LotRules rules(db);
    std::vector<LotRules::Line> lots;
    // Gathered before the loop because a lot number is checked against the grid's other lines.
    for (const Line& l : Lines)
        lots.push_back({ l.LotNo, l.LotPaltiNo });
    QStringList messages;
    for (int row = 1; row <= int(Lines.size()); ++row) {
        const Line& l = Lines[size_t(row - 1)];
        ItemAndLotMessages(l.ItemName, l.LotNo, row, messages);
        NegativeMessages({ { QStringLiteral("Takas"), l.Takas }, { QStringLiteral("Mtrs"), l.Mtrs },
                             { QStringLiteral("Width"), l.Width }, { QStringLiteral("Rate"), l.Rate },
                             { QStringLiteral("Amount"), l.Amount } },
            row, messages);
        // No serial is passed, even for a stored challan, because returns are not weighed against
        // the lots already in the register.
        messages << rules.LineRules(lots, row, std::nullopt, false);
        AmountMessage(l.Amount, row, messages);
    }
    return messages;
}

void LotInReturnChallan::WriteLines(const Database& db, int64_t srNo) const
{
    // BindAll below must follow this column order. The item's name is not stored, only its code.
    Statement line = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_DygIIFmt1LotRegInReturnTrn (SrNo, RowNo, ItemCode, LotNo, Takas, Mtrs, "
        "Width, Rate, Amount, LotPaltiNo, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int row = 0;
    for (const Line& l : Lines) {
        line.BindAll(srNo, ++row, LeadingWhole(l.ItemCode), l.LotNo.trimmed(), LeadingReal(l.Takas),
            LeadingReal(l.Mtrs), LeadingReal(l.Width), LeadingReal(l.Rate), LeadingAmount(l.Amount),
            LeadingWhole(l.LotPaltiNo), l.Remarks.trimmed());
        line.Exec();
        line.Reset();
    }
}

std::optional<LotInReturnChallan> LotInReturnChallan::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    LotInReturnChallan c;
    if (!c.LoadHeader(db, srNo))
        return std::nullopt;
    ReadStoredLines(db, InReturn.Trn, srNo, [&](const Statement& row, const StoredLine& s) {
        // The order is that of the fields of Line, which are all strings: exchanging Takas and
        // Mtrs here would compile and show each under the other's heading.
        c.Lines.push_back({ s.ItemCode, s.ItemName, s.LotNo, Shown(row, "Takas", 0), Shown(row, "Mtrs", 2),
            Shown(row, "Width", 0), s.Rate, s.Amount, s.LotPaltiNo, s.Remarks });
    });
    c.Stored = Stamp(db, InReturn, srNo);
    read.Commit();
    return c;
}
