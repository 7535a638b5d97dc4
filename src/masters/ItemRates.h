#pragma once

#include "platform/Database.h"

#include <QString>
#include <optional>

// The default rate of a bill line, which the sale, purchase and challan entries propose when a
// line's item is chosen. The company's CompanyRateFrom says where it comes from:
// - "ItemMaster": the item's SaleRate or PurchaseRate ("0.000" / "0.00" when the item is not
//   found);
// - "AccItemRateMaster": the first tbl_AccItemRateMaster row of the party and item in the
//   order stored, when a party is chosen ("0.000" / "0.00" when there is no row).
// Sale rates are formatted "#0.000", purchase and challan rates "#0.00", each with every further
// place the rate has.
namespace ItemRates {

enum class Side { Sale, Purchase };

inline const QString FromItemMaster = QStringLiteral("ItemMaster");
inline const QString FromAccItemRateMaster = QStringLiteral("AccItemRateMaster");

// The rate as a number; nullopt when the company takes party rates and no party is chosen (the
// line's rate box then stays as it is). A rateFrom other than "AccItemRateMaster" reads the
// item master, the setting's default.
std::optional<double> DefaultLineRateValue(
    const Database& db, const QString& rateFrom, Side side, const Value& partyCode, const Value& itemCode);
// The same as the rate box shows it.
std::optional<QString> DefaultLineRate(
    const Database& db, const QString& rateFrom, Side side, const Value& partyCode, const Value& itemCode);

// The text of a rate as a bill line's rate box shows it: "#0.000" on the sale side, at least two
// places on the purchase side; either keeps RatePlaces.
QString FormatRate(Side side, double rate);

} // namespace ItemRates
