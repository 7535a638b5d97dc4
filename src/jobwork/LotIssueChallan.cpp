/*
 * Keeps lot issue challans on the common LotChallan base, adding their own line and header rules
 * and protecting what parties have already received. A change is judged by HeldRounds, which
 * compares the stored lines with the new ones per party, lot and palti and then asks
 * LotIssueBalance about receipts and other issues. CheckRules reaches that comparison once the
 * ordinary rules pass; DeleteGuard uses the same comparison with no new lines. The stored rows
 * must still be the old ones when a guard runs, because they supply the "before" side.
 */
#include "jobwork/LotIssueChallan.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "jobwork/LotIssueBalance.h"
#include "lotregister/FinishLines.h"

#include <QHash>
#include <algorithm>

namespace {

// A line names an item when it has the item's name, or the code of an item since removed.
bool HasItem(const LotInChallan::Line& l)
{
    return !l.ItemName.trimmed().isEmpty() || !LeadingNumber(l.ItemCode).IsZero();
}

// One round issued to one party, before and after the change of a challan.
struct Round {
    int64_t Party = 0;
    QString LotNo;
    int Palti = 0;
    // Before sums the stored lines and After the new ones. After stays 0 when a round is removed,
    // goes to another party or the challan is deleted.
    __int128 Before = 0, After = 0;
    // 0 means the round has no line on that side.
    int StoredRow = 0, Row = 0; // its line on the stored challan and on the new one
};

// The rounds of the stored challan (and of its replacement) whose pieces issued to the party
// would fall below the party's receipts of them, by the line they stand on.
std::vector<Round> HeldRounds(const Database& db, int64_t srNo, const LotIssueChallan* after)
{
    QHash<QString, Round> rounds;
    // The hash has no dependable order, so the keys are also kept in the order first met.
    std::vector<QString> order;
    auto round = [&](int64_t party, const QString& lot, int palti) -> Round& {
        // The separator keeps the parts apart: party 1 with lot 23 and party 12 with lot 3 would
        // otherwise run together into the same key.
        const QString key
            = QString::number(party) + u'\x1f' + lot.trimmed().toLower() + u'\x1f' + QString::number(palti);
        auto it = rounds.find(key);
        if (it == rounds.end()) {
            it = rounds.insert(key, Round { party, lot.trimmed(), palti });
            order.push_back(key);
        }
        // The reference is good until the next insertion; both loops finish with it before calling
        // round again.
        return *it;
    };
    Statement stored = db.Query(
        QStringLiteral("SELECT m.PartyCode, t.LotNo, t.LotPaltiNo, t.Mtrs, t.RowNo FROM tbl_LotIssueTrn AS t "
                       "JOIN tbl_LotIssueMan AS m ON m.SrNo = t.SrNo WHERE t.SrNo = ? ORDER BY t.RowNo"),
        srNo);
    while (stored.Step()) {
        const QString lot = stored.GetText(QStringLiteral("LotNo"));
        if (lot.trimmed().isEmpty())
            continue;
        Round& r = round(stored.GetInt(QStringLiteral("PartyCode")), lot,
            int(stored.GetInt(QStringLiteral("LotPaltiNo"))));
        r.Before += FinishLines::Units(stored.GetDouble(QStringLiteral("Mtrs")));
        if (r.StoredRow == 0)
            r.StoredRow = int(stored.GetInt(QStringLiteral("RowNo")));
    }
    if (after) {
        // A party code too large for a whole number counts as party 0, so the stored party's
        // rounds appear as withdrawn.
        const int64_t party = FitsWhole(after->PartyCode) ? LeadingWhole(after->PartyCode) : 0;
        for (int row = 1; row <= int(after->Lines.size()); ++row) {
            const LotInChallan::Line& l = after->Lines[size_t(row - 1)];
            if (l.LotNo.trimmed().isEmpty())
                continue;
            Round& r = round(party, l.LotNo, LotRules::PaltiOf(l.LotPaltiNo));
            r.After += FinishLines::Units(l.Pics);
            if (r.Row == 0)
                r.Row = row;
        }
    }
    std::vector<Round> held;
    for (const QString& key : order) {
        const Round& r = rounds[key];
        // A round left alone or increased passes even if its receipts already exceed its issues;
        // otherwise such a challan could not be updated at all.
        if (r.After >= r.Before)
            continue; // nothing taken back from what was issued
        const __int128 received = LotIssueBalance::Received(db, r.Party, r.LotNo, r.Palti);
        if (received == 0)
            continue;
        // This challan is left out because its old rows are still stored. If 100 pieces become 60,
        // 20 are issued elsewhere and 90 are received, 80 is below 90 and the round is held. With
        // no other issue the missing sum counts as 0.
        const __int128 elsewhere = LotIssueBalance::Issued(db, r.Party, r.LotNo, r.Palti, srNo).value_or(0);
        if (elsewhere + r.After < received)
            held.push_back(r);
    }
    // Sorted by the new row, or by the stored row for a round that has left the challan.
    std::stable_sort(held.begin(), held.end(), [](const Round& a, const Round& b) {
        return (a.Row ? a.Row : a.StoredRow) < (b.Row ? b.Row : b.StoredRow);
    });
    return held;
}

} // namespace

const LotChallan::Register LotIssueChallan::Issue { QStringLiteral("tbl_LotIssueMan"),
    QStringLiteral("tbl_LotIssueTrn"), LotRules::Register::Issue };
const QString LotIssueChallan::Title = QStringLiteral("Lot Issue Register Entry");
const QString LotIssueChallan::Received
    = QStringLiteral("Cannot Change. This Lot No. Has Already Been Entered In Lot Received Entry...");

LotIssueChallan::LotIssueChallan()
    : LotChallan(Issue)
{
}

QStringList LotIssueChallan::TotalTexts() const
{
    const LotInChallan::Totals t = LotInChallan::TotalsOf(Lines);
    return { t.Cut, t.Pics, t.Amount };
}

std::vector<QString> LotIssueChallan::LineAmounts() const
{
    return LotInChallan::AmountsOf(Lines);
}

// An item since removed has no name, so its code is given instead. A challan without lines gives
// an empty text.
QString LotIssueChallan::FirstItemName() const
{
    if (Lines.empty())
        return {};
    const Line& first = Lines.front();
    return HasItem(first) && first.ItemName.trimmed().isEmpty() ? first.ItemCode : first.ItemName;
}

QStringList LotIssueChallan::GridMessages(const Database&) const
{
    QStringList messages;
    for (int row = 1; row <= int(Lines.size()); ++row) {
        const Line& l = Lines[size_t(row - 1)];
        ItemAndLotMessages(HasItem(l), l.LotNo, row, messages);
        if (LeadingNumber(l.Pics).IsZero())
            messages << QStringLiteral("Pics Not Entered...") + LotRules::RowNoText + QString::number(row);
        NegativeMessages({ { QStringLiteral("Cut"), l.Cut }, { QStringLiteral("Pics"), l.Pics },
                             { QStringLiteral("Rate"), l.Rate }, { QStringLiteral("Amount"), l.Amount } },
            row, messages);
        AmountMessage(l.Amount, row, messages);
    }
    // Duplicates are looked for against the current row alone, counted from 1; outside the grid's
    // range the test is skipped. The palti is not compared, so the same lot under another palti is
    // reported too. Each other matching row adds one message.
    if (CurrentRow >= 1 && CurrentRow <= int(Lines.size())) {
        const QString lot = Lines[size_t(CurrentRow - 1)].LotNo;
        if (!lot.trimmed().isEmpty())
            for (int row = 1; row <= int(Lines.size()); ++row)
                if (row != CurrentRow && LotRules::SameLotNo(Lines[size_t(row - 1)].LotNo, lot))
                    messages << LotRules::AlreadyExistsInGrid;
    }
    return messages;
}

QStringList LotIssueChallan::HeaderMessages() const
{
    QStringList messages;
    if (ChallanNo.trimmed().isEmpty())
        messages << QStringLiteral("Challan No. Not Entered...");
    return messages + LotChallan::HeaderMessages();
}

QStringList LotIssueChallan::CheckRules(const Database& db) const
{
    const QStringList failed = LotChallan::CheckRules(db);
    // The guard runs its queries once the base rules have passed, so those messages are shown
    // first and on their own.
    return failed.isEmpty() ? UpdateGuard(db) : failed;
}

// A challan without a serial has issued nothing yet, so there is nothing to hold it to.
QStringList LotIssueChallan::UpdateGuard(const Database& db) const
{
    const std::optional<int64_t> serial = StoredSerial();
    if (!serial)
        return {};
    QStringList messages;
    for (const Round& r : HeldRounds(db, *serial, this))
        messages << Received + LotRules::RowNoText + QString::number(r.Row ? r.Row : r.StoredRow);
    return messages;
}

// With no new lines every stored round counts as wholly withdrawn. The delete is still allowed
// where other challans issue enough to cover the receipts.
QString LotIssueChallan::DeleteGuard(const Database& db, int64_t srNo)
{
    return HeldRounds(db, srNo, nullptr).empty() ? QString() : Received;
}

// Broader than the other guards: any party's receipt of the lot and palti is enough, whatever the
// quantities.
QString LotIssueChallan::ChangeGuard(const Database& db, const QString& lotNo, int palti)
{
    const bool named = !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_LotReceiveTrn WHERE LotNo = ? AND "
                                                 "LotPaltiNo = ? LIMIT 1"),
                              lotNo.trimmed(), palti)
                            .IsNull();
    return named ? Received : QString();
}

void LotIssueChallan::WriteLines(const Database& db, int64_t srNo) const
{
    LotInChallan::InsertLines(db, Issue.Trn, srNo, Lines);
}

std::optional<LotIssueChallan> LotIssueChallan::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    LotIssueChallan c;
    if (!c.LoadHeader(db, srNo))
        return std::nullopt;
    c.Lines = LotInChallan::ReadLines(db, Issue.Trn, srNo);
    c.Stored = Stamp(db, Issue, srNo);
    read.Commit();
    return c;
}

// Follows the challan with the highest serial, not the highest number or date. It is empty when
// none is stored.
QString LotIssueChallan::ProposedChallanNo(const Database& db)
{
    Statement st
        = db.Query(QStringLiteral("SELECT ChallanNo FROM tbl_LotIssueMan ORDER BY SrNo DESC LIMIT 1"));
    return st.Step() ? DocumentNumbers::Next(st.GetText(QStringLiteral("ChallanNo"))) : QString();
}
