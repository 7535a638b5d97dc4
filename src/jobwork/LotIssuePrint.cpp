/*
 * Turns the sale bill's formula list into a map keyed by list index, so that single slots can be
 * absent.
 */
#include "jobwork/LotIssuePrint.h"

#include "bills/InvoicePrint.h"

namespace LotIssuePrint {

std::map<int, QString> Formulas(const Letterhead& letterhead, const CompanyContext& company,
    const QString& companyName, const std::optional<PartyOptions>& options)
{
    constexpr int NameSlot = 12, AddSlot = 13;
    const PartyOptions shown = options.value_or(PartyOptions {});
    const QStringList all
        = InvoicePrint::Formulas(letterhead, company, companyName, shown.PrintName, shown.PrintAdd);
    std::map<int, QString> slots;
    // A skipped slot gets no key, not an empty text; the others keep their index.
    for (int i = 0; i < all.size(); ++i)
        if (options || (i != NameSlot && i != AddSlot))
            slots[i] = all[i];
    return slots;
}

} // namespace LotIssuePrint
