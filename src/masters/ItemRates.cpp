/*
 * Finds the rate to propose for a bill line and turns it into text. DefaultLineRateValue picks the
 * table by rateFrom and the column by side; DefaultLineRate formats its answer with FormatRate.
 * The table and column names come from fixed texts here, while the codes are bound.
 */
#include "masters/ItemRates.h"

#include "common/NumberText.h"
#include "platform/Rounding.h"

namespace ItemRates {

namespace {

bool Chosen(const Value& code)
{
    return !code.IsNull() && !code.ToText().trimmed().isEmpty();
}

QString RateColumn(Side side)
{
    return side == Side::Sale ? QStringLiteral("SaleRate") : QStringLiteral("PurchaseRate");
}

} // namespace

std::optional<double> DefaultLineRateValue(
    const Database& db, const QString& rateFrom, Side side, const Value& partyCode, const Value& itemCode)
{
    // Letter case does not matter in the setting, and the item master is not tried when the party
    // has no rate row.
    if (rateFrom.compare(FromAccItemRateMaster, Qt::CaseInsensitive) == 0) {
        if (!Chosen(partyCode))
            return std::nullopt;
        return db
            .Scalar(QStringLiteral("SELECT ") + RateColumn(side)
                    + QStringLiteral(" FROM tbl_AccItemRateMaster WHERE AccCode = ? AND ItemCode = ? "
                                     "ORDER BY rowid LIMIT 1"),
                partyCode, itemCode)
            .ToDouble();
    }
    return db
        .Scalar(QStringLiteral("SELECT ") + RateColumn(side)
                + QStringLiteral(" FROM tbl_ItemMaster WHERE Code = ?"),
            itemCode)
        .ToDouble();
}

std::optional<QString> DefaultLineRate(
    const Database& db, const QString& rateFrom, Side side, const Value& partyCode, const Value& itemCode)
{
    const auto rate = DefaultLineRateValue(db, rateFrom, side, partyCode, itemCode);
    // The missing party is passed on as nullopt, which a caller can tell from a rate of 0.
    if (!rate)
        return std::nullopt;
    return FormatRate(side, *rate);
}

// 12.5 gives "12.500" on the sale side and "12.50" on the purchase side; 12.3456 loses no digit on
// either.
QString FormatRate(Side side, double rate)
{
    // The rate whole, as stored: the box, the line and the amount take the figure the master
    // keeps, whatever road wrote it there.
    return FormatAtLeast(Rounding::Decimal::FromDouble(rate), side == Side::Sale ? RatePlaces : 2);
}

} // namespace ItemRates
