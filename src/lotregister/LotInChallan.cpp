#include "lotregister/LotInChallan.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "platform/Rounding.h"

namespace {

QString RoundKey(const QString& lotNo, int64_t palti)
{
    return lotNo.trimmed().toLower() + u'\x1f' + QString::number(palti);
}

} // namespace

// Width is the year end's, kept by round when a challan is updated.
const LotChallan::Register LotInChallan::In { QStringLiteral("tbl_DygIIFmt1LotRegInMan"),
    QStringLiteral("tbl_DygIIFmt1LotRegInTrn"), LotRules::Register::In, { QStringLiteral("Width") } };

LotInChallan::LotInChallan()
    : LotChallan(In)
{
}

LotInChallan::Totals LotInChallan::ComputeTotals() const
{
    return TotalsOf(Lines);
}

LotInChallan::Totals LotInChallan::TotalsOf(const std::vector<Line>& lines)
{
    std::vector<QString> cut, pics, amount;
    for (const Line& l : lines) {
        cut.push_back(l.Cut);
        pics.push_back(l.Pics);
        amount.push_back(l.Amount);
    }
    return { PlainSum(cut), FixedSum(pics), FixedSum(amount) };
}

QStringList LotInChallan::TotalTexts() const
{
    const Totals t = ComputeTotals();
    return { t.Cut, t.Pics, t.Amount };
}

std::vector<QString> LotInChallan::AmountsOf(const std::vector<Line>& lines)
{
    std::vector<QString> amounts;
    for (const Line& l : lines)
        amounts.push_back(l.Amount);
    return amounts;
}

std::vector<QString> LotInChallan::LineAmounts() const
{
    return AmountsOf(Lines);
}

QString LotInChallan::FirstItemName() const
{
    return Lines.empty() ? QString() : Lines.front().ItemName;
}

QStringList LotInChallan::GridMessages(const Database& db) const
{
    const LotRules rules(db);
    std::vector<LotRules::Line> lots;
    for (const Line& l : Lines)
        lots.push_back({ l.LotNo, l.LotPaltiNo });
    const std::optional<int64_t> serial = StoredSerial();
    QStringList messages;
    for (int row = 1; row <= int(Lines.size()); ++row) {
        const Line& l = Lines[size_t(row - 1)];
        ItemAndLotMessages(l.ItemName, l.LotNo, row, messages);
        if (LeadingNumber(l.Pics).IsZero())
            messages << QStringLiteral("Pics Not Entered...") + LotRules::RowNoText + QString::number(row);
        NegativeMessages({ { QStringLiteral("Cut"), l.Cut }, { QStringLiteral("Pics"), l.Pics },
                             { QStringLiteral("Rate"), l.Rate }, { QStringLiteral("Amount"), l.Amount } },
            row, messages);
        AmountMessage(l.Amount, row, messages);
        messages << rules.LineRules(lots, row, serial);
    }
    // A stored challan keeps every round a dispatch names on a line of its own lot and palti
    // (a dispatch saved at another workstation since this challan was loaded).
    if (serial)
        for (const auto& [lot, palti] : rules.DispatchedRoundsOf(*serial)) {
            const bool kept
                = std::any_of(Lines.begin(), Lines.end(), [&, &lot = lot, palti = palti](const Line& l) {
                      return LotRules::SameLotNo(l.LotNo, lot) && LotRules::PaltiOf(l.LotPaltiNo) == palti;
                  });
            if (!kept) {
                messages << LotRules::CannotChange;
                break;
            }
        }
    return messages;
}

void LotInChallan::ReplaceRows(const Database& db, int64_t srNo) const
{
    // Width belongs to the round (the year end writes it); the lines are written anew.
    QHash<QString, Value> widths;
    {
        Statement st
            = db.Query(QStringLiteral("SELECT LotNo, LotPaltiNo, Width FROM tbl_DygIIFmt1LotRegInTrn "
                                      "WHERE SrNo = ? AND Width IS NOT NULL"),
                srNo);
        while (st.Step())
            widths.insert(
                RoundKey(st.GetText(QStringLiteral("LotNo")), st.GetInt(QStringLiteral("LotPaltiNo"))),
                st.Column(QStringLiteral("Width")));
    }
    Store(In).DeleteRows(db, srNo);
    WriteHeader(db, srNo);
    InsertLines(db, In.Trn, srNo, Lines, &widths);
}

void LotInChallan::WriteLines(const Database& db, int64_t srNo) const
{
    InsertLines(db, In.Trn, srNo, Lines);
}

void LotInChallan::InsertLines(const Database& db, const QString& trn, int64_t srNo,
    const std::vector<Line>& lines, const QHash<QString, Value>* widths)
{
    Statement line = db.Prepare(QStringLiteral("INSERT INTO ") + trn
        + QStringLiteral(" (SrNo, RowNo, ItemCode, LotNo, Cut, Takas, Mtrs, DesignNo, Rate, Amount, "
                         "LotPaltiNo, Remarks")
        + (widths ? QStringLiteral(", Width) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
    int row = 0;
    for (const Line& l : lines) {
        const int64_t palti = LeadingWhole(l.LotPaltiNo);
        line.BindAll(srNo, ++row, LeadingWhole(l.ItemCode), l.LotNo.trimmed(), LeadingReal(l.Cut),
            LeadingReal(l.Pics), LeadingReal(l.Pics), l.DesignNo.trimmed(), LeadingReal(l.Rate),
            LeadingAmount(l.Amount), palti, l.Remarks.trimmed());
        if (widths)
            line.Bind(13, widths->value(RoundKey(l.LotNo, palti)));
        line.Exec();
        line.Reset();
    }
}

void LotInChallan::WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    LotChallan::WriteDelete(db, In, srNo, loaded);
}

QString LotInChallan::DeleteGuard(const Database& db, int64_t srNo)
{
    return LotRules(db).ChallanDeleteGuard(srNo);
}

std::optional<LotInChallan> LotInChallan::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    LotInChallan c;
    if (!c.LoadHeader(db, srNo))
        return std::nullopt;
    c.Lines = ReadLines(db, In.Trn, srNo);
    c.Stored = Stamp(db, In, srNo);
    read.Commit();
    return c;
}

std::vector<LotInChallan::Line> LotInChallan::ReadLines(const Database& db, const QString& trn, int64_t srNo)
{
    std::vector<Line> lines;
    ReadStoredLines(db, trn, srNo, [&](const Statement& row, const StoredLine& s) {
        lines.push_back({ s.ItemCode, s.ItemName, s.LotNo, Shown(row, "Cut", 2), Shown(row, "Mtrs", 2),
            row.GetText(QStringLiteral("DesignNo")), s.Rate, s.Amount, s.LotPaltiNo, s.Remarks });
    });
    return lines;
}

std::vector<Value> LotInChallan::Serials(const Database& db)
{
    return LotChallan::Serials(db, In);
}

bool LotInChallan::Exists(const Database& db, int64_t srNo)
{
    return LotChallan::Exists(db, In, srNo);
}

QString LotInChallan::ProposedLotNo(const Database& db)
{
    Statement st = db.Query(
        QStringLiteral("SELECT LotNo FROM tbl_DygIIFmt1LotRegInTrn ORDER BY SrNo DESC, RowNo DESC LIMIT 1"));
    if (!st.Step())
        return {};
    return NextLotNo(st.GetText(QStringLiteral("LotNo")));
}

QString LotInChallan::NextLotNo(const QString& lotNo)
{
    return DocumentNumbers::Next(lotNo);
}
