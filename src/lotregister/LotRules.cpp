/*
 * Reads the lot register's rounds to number new ones, report their balance and say why a line or
 * challan must stay as it is. Everything here is a SELECT or a comparison of the grid's lines; the
 * connection is the only state, so an answer reflects the tables at the moment of the call.
 * Numbering goes from HighestPalti to RoundBalance, both over the same summary query. The row
 * guards rest on IsDispatched and the challan guard on DispatchedRoundsOf, and each guard turns
 * its finding into an empty string or a message.
 */
#include "lotregister/LotRules.h"

#include "common/NumberText.h"

#include <cmath>
#include <set>

namespace {

const QString Summary = QStringLiteral("qry_DygIIFmt1BalLotWisePaltiWiseSummary");

// Reads the first row only. No row gives nullopt, meaning there is no such round, which differs
// from a Balance whose Remaining is unset.
std::optional<LotRules::Balance> BalanceFrom(Statement& st)
{
    if (!st.Step())
        return std::nullopt;
    LotRules::Balance b;
    b.Received = st.GetDouble(QStringLiteral("InMtrs"));
    // NULL must stay unset: stored as 0 it would satisfy FullyDispatched, and an untouched round
    // would let the next palti be given out.
    if (!st.IsNull(QStringLiteral("BalTotLotWisePaltiWiseGreyMtrs")))
        b.Remaining = st.GetDouble(QStringLiteral("BalTotLotWisePaltiWiseGreyMtrs"));
    return b;
}

} // namespace

const QString LotRules::InUse = QStringLiteral("This Lot No. Is Currently In Use...");
const QString LotRules::AlreadyExists = QStringLiteral("This Lot No. Already Exists...");
const QString LotRules::AlreadyExistsInGrid = QStringLiteral("This Lot No. Already Exists (In the Grid)...");
const QString LotRules::CannotChange
    = QStringLiteral("Cannot Change. This Lot No. Has Already Been Entered In Invoice Entry...");
const QString LotRules::InInvoiceEntry = QStringLiteral("This Lot No. Already Exists In Invoice Entry...");
const QString LotRules::DeletionDenied = QStringLiteral("Deletion Denied...");
const QString LotRules::RowNoText = QStringLiteral("  Row No. = ");

LotRules::LotRules(const Database& db)
    : db_(db)
{
}

bool LotRules::SameLotNo(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

int LotRules::PaltiOf(const QString& text)
{
    // One beyond any palti reads as none, which the rules refuse.
    const double palti = LeadingNumber(text).ToDouble();
    // The bound is tested before the cast because converting a double outside int's range is
    // undefined. The cast drops any fraction, so 2.9 becomes 2.
    return std::abs(palti) < 1e9 ? int(palti) : 0;
}

int LotRules::HighestPalti(const QString& lotNo) const
{
    // The index on (LotNo, LotPaltiNo) answers this from its last entry for the lot.
    const Value v = db_.Scalar(
        QStringLiteral("SELECT max(LotPaltiNo) FROM ") + Summary + QStringLiteral(" WHERE LotNo = ?"),
        lotNo.trimmed());
    // max() over no rows still answers one row holding NULL, which becomes 0 here.
    return v.IsNull() ? 0 : int(v.ToInt());
}

std::optional<LotRules::Balance> LotRules::RoundBalance(const QString& lotNo, int palti) const
{
    Statement st = db_.Query(QStringLiteral("SELECT InMtrs, BalTotLotWisePaltiWiseGreyMtrs FROM ") + Summary
            + QStringLiteral(" WHERE LotNo = ? AND LotPaltiNo = ?"),
        lotNo.trimmed(), palti);
    return BalanceFrom(st);
}

std::optional<LotRules::Balance> LotRules::RoundBalance(
    const QString& lotNo, int palti, int64_t partyCode) const
{
    Statement st = db_.Query(QStringLiteral("SELECT InMtrs, BalTotLotWisePaltiWiseGreyMtrs FROM ") + Summary
            + QStringLiteral(" WHERE LotNo = ? AND LotPaltiNo = ? AND PartyCode = ?"),
        lotNo.trimmed(), palti, partyCode);
    return BalanceFrom(st);
}

// Judges only the lot's highest round. With paltis 1 and 2 stored and round 2 at a balance of 0,
// the line gets 3; at 40 left, an in line is refused as InUse while an issue still gets 3.
LotRules::Palti LotRules::AssignLotPaltiNo(const QString& lotNo, Register where) const
{
    const QString lot = lotNo.trimmed();
    if (lot.isEmpty())
        return { Palti::Outcome::NoLotNo };
    const QString lines = where == Register::In ? QStringLiteral("tbl_DygIIFmt1LotRegInTrn")
        : where == Register::InReturn           ? QStringLiteral("tbl_DygIIFmt1LotRegInReturnTrn")
                                                : QStringLiteral("tbl_LotIssueTrn");
    // Only the chosen register's own lines decide whether the lot is new, so a lot missing from
    // them starts at palti 1 without its rounds being looked up.
    if (db_.Scalar(QStringLiteral("SELECT 1 FROM ") + lines + QStringLiteral(" WHERE LotNo = ? LIMIT 1"), lot)
            .IsNull())
        return { Palti::Outcome::First, 1 };
    const int highest = HighestPalti(lot);
    const auto balance = RoundBalance(lot, highest);
    // If the summary has no row for the lot, highest is 0 and no balance is found. This test comes
    // before the one for issues, so they can end in NoRound too.
    if (!balance)
        return { Palti::Outcome::NoRound };
    // An issue is never refused: pieces of a round still in the house go out under the next.
    if (where == Register::Issue)
        return { Palti::Outcome::Next, highest + 1 };
    // Only a balance of exactly 0 is fully dispatched; NULL (untouched) and below 0 are in use.
    if (balance->FullyDispatched())
        return { Palti::Outcome::Next, highest + 1 };
    return { Palti::Outcome::InUse };
}

bool LotRules::IsDispatched(const QString& lotNo, int palti) const
{
    // SELECT 1 never yields NULL itself, so a null answer means that no dispatch line matched.
    return !db_.Scalar(QStringLiteral("SELECT 1 FROM tbl_DygIIFmt1InvoiceTrn WHERE LotNo = ? AND "
                                      "LotPaltiNo = ? LIMIT 1"),
                   lotNo.trimmed(), palti)
                .IsNull();
}

bool LotRules::HeldByAnotherChallan(const QString& lotNo, std::optional<int64_t> exceptSrNo) const
{
    const QString lot = lotNo.trimmed();
    if (lot.isEmpty())
        return false;
    // A new challan has no serial to leave out. It needs its own query, since SrNo <> NULL is
    // never true in SQL and would find no line at all.
    if (!exceptSrNo)
        return !db_.Scalar(
                       QStringLiteral("SELECT 1 FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo = ? LIMIT 1"), lot)
                    .IsNull();
    return !db_.Scalar(QStringLiteral("SELECT 1 FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo = ? AND SrNo <> ? "
                                      "LIMIT 1"),
                   lot, *exceptSrNo)
                .IsNull();
}

// Collects every broken rule instead of stopping at the first, in the order the messages are
// shown. A row outside 1 to the number of lines gives an empty list.
QStringList LotRules::LineRules(
    const std::vector<Line>& lines, int row, std::optional<int64_t> exceptSrNo, bool heldElsewhere) const
{
    QStringList messages;
    if (row < 1 || row > int(lines.size()))
        return messages;
    const Line& line = lines[size_t(row - 1)];
    const QString lot = line.LotNo.trimmed();
    if (heldElsewhere && HeldByAnotherChallan(lot, exceptSrNo))
        messages << AlreadyExists;
    if (!lot.isEmpty())
        for (int other = 1; other <= int(lines.size()); ++other)
            if (other != row && SameLotNo(lines[size_t(other - 1)].LotNo, lot)) {
                messages << AlreadyExistsInGrid;
                // One duplicate is enough; a lot number on three lines still gives this line a
                // single message.
                break;
            }
    // A line without a lot number has no round to be in use: "Lot No. Not Entered..." says it.
    if (!lot.isEmpty() && PaltiOf(line.Palti) == 0)
        messages << InUse + RowNoText + QString::number(row);
    return messages;
}

// Differs from RowDeleteGuard in its message only; both let a line without a round pass before
// querying.
QString LotRules::ChangeGuard(const QString& lotNo, int palti) const
{
    if (lotNo.trimmed().isEmpty() || palti == 0)
        return {};
    return IsDispatched(lotNo, palti) ? CannotChange : QString();
}

QString LotRules::RowDeleteGuard(const QString& lotNo, int palti) const
{
    if (lotNo.trimmed().isEmpty() || palti == 0)
        return {};
    return IsDispatched(lotNo, palti) ? InInvoiceEntry : QString();
}

// EXISTS keeps each in line to one entry however many dispatch lines name its round, where a join
// would repeat it. The entries follow the challan's row order.
std::vector<std::pair<QString, int>> LotRules::DispatchedRoundsOf(int64_t srNo) const
{
    std::vector<std::pair<QString, int>> out;
    Statement st = db_.Query(
        QStringLiteral("SELECT t.LotNo, t.LotPaltiNo FROM tbl_DygIIFmt1LotRegInTrn AS t WHERE t.SrNo = ? "
                       "AND EXISTS (SELECT 1 FROM tbl_DygIIFmt1InvoiceTrn AS d WHERE d.LotNo = t.LotNo "
                       "AND d.LotPaltiNo = t.LotPaltiNo) ORDER BY t.RowNo"),
        srNo);
    while (st.Step())
        out.emplace_back(st.GetText(QStringLiteral("LotNo")), int(st.GetInt(QStringLiteral("LotPaltiNo"))));
    return out;
}

// A single dispatched round holds back the whole challan.
QString LotRules::ChallanDeleteGuard(int64_t srNo) const
{
    return DispatchedRoundsOf(srNo).empty() ? QString() : InInvoiceEntry;
}
