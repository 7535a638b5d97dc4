/*
 * Holds an inward lot challan as grid texts, checks it against the lot rules and moves it to and
 * from the database. Load fills the header, the lines and the stamp in one transaction;
 * GridMessages judges the grid before a save; WriteLines stores the lines of a challan, while
 * ReplaceRows rewrites a stored one and carries over values the grid does not show. Numbers stay
 * text in the lines and are parsed only for checks, sums and inserts. The static line helpers take
 * a table name or a vector, so they need no challan object.
 */
#include "lotregister/LotInChallan.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/KeptRows.h"
#include "platform/Rounding.h"

#include <algorithm>

namespace {

// Compares texts, not values, so a rate retyped from "5.00" to "5" makes the line a changed one.
// Every field of Line has to take part: ReplaceRows writes the stored row back for an equal line,
// and an edit to a field left out here would be lost.
bool SameLine(const LotInChallan::Line& a, const LotInChallan::Line& b)
{
    return a.ItemCode == b.ItemCode && a.ItemName == b.ItemName && a.LotNo == b.LotNo && a.Cut == b.Cut
        && a.Pics == b.Pics && a.DesignNo == b.DesignNo && a.Rate == b.Rate && a.Amount == b.Amount
        && a.LotPaltiNo == b.LotPaltiNo && a.Remarks == b.Remarks;
}

// The separator keeps lot "1" palti 12 apart from lot "11" palti 2, which would both read "112"
// without it. Trimming and lower case let a lot number retyped in another case still find its
// round.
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
    // The whole grid's lots are gathered first because LineRules takes all of them together with
    // the number of the row it judges.
    for (const Line& l : Lines)
        lots.push_back({ l.LotNo, l.LotPaltiNo });
    const std::optional<int64_t> serial = StoredSerial();
    QStringList messages;
    for (int row = 1; row <= int(Lines.size()); ++row) {
        const Line& l = Lines[size_t(row - 1)];
        ItemAndLotMessages(l.ItemName, l.LotNo, row, messages);
        // Only zero is caught here; a negative count such as -3 passes this test and is left to
        // NegativeMessages.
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
            // The names are captured with initializers because C++17 does not let a lambda capture
            // structured bindings directly.
            const bool kept
                = std::any_of(Lines.begin(), Lines.end(), [&, &lot = lot, palti = palti](const Line& l) {
                      return LotRules::SameLotNo(l.LotNo, lot) && LotRules::PaltiOf(l.LotPaltiNo) == palti;
                  });
            if (!kept) {
                messages << LotRules::CannotChange;
                // One lost round is enough to refuse the change, so the message appears once
                // however many are missing.
                break;
            }
        }
    return messages;
}

// Takes copies of the stored rows, deletes them, writes the header and the changed lines, then
// puts the kept rows back in grid order. With stored lines A, B, C and only B edited, keptAt is 0,
// -1, 2: B is inserted alone as row 1, A goes back as row 1, B is renumbered 2 and C goes back as
// row 3.
void LotInChallan::ReplaceRows(const Database& db, int64_t srNo) const
{
    // A line shown as stored and left so goes back as it was stored, every column as it stood (a
    // round the year end wrote keeps its empty cut and its month-end mark); and while every line
    // stands so, the header keeps the totals it was stored with (the year end's are its own).
    const std::vector<Line> shown = ReadLines(db, In.Trn, srNo);
    // Index j below stands for the same row in both shown and storedLines, so the two reads must
    // agree in their order. Both are taken before the delete, after which there is nothing left to
    // copy.
    const KeptRows storedLines(
        db, In.Trn, QStringLiteral("SrNo = ?"), { Value(srNo) }, QStringLiteral("RowNo"));
    const KeptRows storedHeader(
        db, In.Man, QStringLiteral("SrNo = ?"), { Value(srNo) }, QStringLiteral("SrNo"));
    // For each grid line, the index of the stored row it keeps, or -1 for a line to insert. The
    // taken marks stop two equal grid lines from claiming one stored row: the second becomes a new
    // line.
    std::vector<int> keptAt(Lines.size(), -1);
    std::vector<bool> taken(shown.size(), false);
    for (size_t i = 0; i < Lines.size(); ++i)
        for (size_t j = 0; j < shown.size() && j < storedLines.Count(); ++j)
            if (!taken[j] && SameLine(shown[j], Lines[i])) {
                taken[j] = true;
                keptAt[i] = int(j);
                break;
            }
    // Equal counts with each line matched to a row of its own mean that nothing was added, edited
    // or removed. Moved lines still count as kept, as the order is not compared.
    const bool allKept = Lines.size() == shown.size()
        && std::all_of(keptAt.begin(), keptAt.end(), [](int j) { return j >= 0; });

    // Width belongs to the round (the year end writes it); the lines are written anew.
    QHash<QString, Value> widths;
    {
        // Has to run before DeleteRows. When several rows share a round, the width read last
        // replaces the earlier ones.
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
    // Runs after WriteHeader so that the stored totals are the ones that remain.
    if (allKept && storedHeader.Count() == 1)
        db.Execute(
            QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInMan SET TotalTakas = ?, TotalMtrs = ?, TotalAmt = ? "
                           "WHERE SrNo = ?"),
            storedHeader.At(0, QStringLiteral("TotalTakas")), storedHeader.At(0, QStringLiteral("TotalMtrs")),
            storedHeader.At(0, QStringLiteral("TotalAmt")), srNo);
    std::vector<Line> changed;
    for (size_t i = 0; i < Lines.size(); ++i)
        if (keptAt[i] < 0)
            changed.push_back(Lines[i]);
    // The changed lines go in before any kept row returns, numbered from 1 in grid order for the
    // time being.
    InsertLines(db, In.Trn, srNo, changed, &widths);
    // The lines keep their places: each kept or new line takes its row number in the grid.
    int fresh = 0;
    // The row ids are collected while the serial holds just the new lines. Reading them later
    // would mix in kept rows and temporary row numbers; sorted by RowNo they match the order of
    // changed, so fresh can walk through them.
    std::vector<int64_t> freshRows;
    {
        Statement st = db.Query(QStringLiteral("SELECT rowid FROM tbl_DygIIFmt1LotRegInTrn WHERE SrNo = ? "
                                               "ORDER BY RowNo"),
            srNo);
        while (st.Step())
            freshRows.push_back(st.Column(0).ToInt());
    }
    Statement renumber
        = db.Prepare(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInTrn SET RowNo = ? WHERE rowid = ?"));
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (keptAt[i] >= 0) {
            storedLines.WriteBack(db, size_t(keptAt[i]), { { QStringLiteral("RowNo"), int64_t(i + 1) } });
            continue;
        }
        // Uses at(), so a count of new rows that falls short throws instead of renumbering some
        // other row.
        renumber.BindAll(int64_t(i + 1), freshRows.at(size_t(fresh++)));
        renumber.Exec();
        renumber.Reset();
    }
}

void LotInChallan::WriteLines(const Database& db, int64_t srNo) const
{
    InsertLines(db, In.Trn, srNo, Lines);
}

// The table name is joined into the statement's text because SQL cannot bind a name, so trn must
// be one of the program's own table names. Without widths the Width column is not named in the
// insert at all.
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
        // BindAll has filled parameters 1 to 12, which leaves Width as the 13th. A round without
        // an entry in the map gets a default Value.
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
        // Pics is read from Mtrs alone, as InsertLines puts the same number in Takas. The values
        // follow the field order of Line; all fields are strings, so a swap would compile
        // unnoticed.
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
    // The latest line is the one with the highest serial and, within it, the highest row, not the
    // one with the highest lot number. If serial 8 ends with lot 41 while serial 5 holds lot 90,
    // the proposal follows 41.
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
