/*
 * Works out what a party still holds of a lot and palti by summing its issue lines and its receipt
 * lines separately and subtracting, with an optional document left out of either sum.
 */
#include "jobwork/LotIssueBalance.h"

#include "lotregister/FinishLines.h"

std::optional<__int128> LotIssueBalance::Issued(
    const Database& db, int64_t party, const QString& lotNo, int palti, std::optional<int64_t> exceptIssue)
{
    const Value sum = db.Scalar(QStringLiteral("SELECT sum(t.Mtrs) FROM tbl_LotIssueTrn AS t "
                                               "JOIN tbl_LotIssueMan AS m ON m.SrNo = t.SrNo "
                                               "WHERE t.LotNo = ? AND t.LotPaltiNo = ? AND m.PartyCode = ? "
                                               "AND t.SrNo IS NOT ?"),
        lotNo.trimmed(), palti, party, exceptIssue ? Value(*exceptIssue) : Value());
    // SUM is NULL when no line matches, which keeps "not issued" apart from an issued sum of zero.
    // Without an exception the bound NULL excludes no challan.
    if (sum.IsNull())
        return std::nullopt;
    return FinishLines::Units(sum.ToDouble());
}

__int128 LotIssueBalance::Received(
    const Database& db, int64_t party, const QString& lotNo, int palti, std::optional<int64_t> exceptReceipt)
{
    const Value sum = db.Scalar(QStringLiteral("SELECT sum(r.GreyMtrs) FROM tbl_LotReceiveTrn AS r "
                                               "JOIN tbl_LotReceiveMan AS m ON m.SrNo = r.SrNo "
                                               "WHERE r.LotNo = ? AND r.LotPaltiNo = ? AND m.PartyCode = ? "
                                               "AND r.SrNo IS NOT ?"),
        lotNo.trimmed(), palti, party, exceptReceipt ? Value(*exceptReceipt) : Value());
    // Unlike in Issued, no matching lines simply mean 0 received.
    return sum.IsNull() ? 0 : FinishLines::Units(sum.ToDouble());
}

std::optional<__int128> LotIssueBalance::Held(
    const Database& db, int64_t party, const QString& lotNo, int palti, std::optional<int64_t> exceptReceipt)
{
    const auto issued = Issued(db, party, lotNo, palti);
    if (!issued)
        return std::nullopt;
    // With 100 issued and 30 received the result is 700000, that is 70 pieces. It is not cut off
    // at zero, so receipts above the issue give a negative figure.
    return *issued - Received(db, party, lotNo, palti, exceptReceipt);
}
