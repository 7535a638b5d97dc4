#pragma once

#include "masters/CopyMasterToSameYearCompanies.h"
#include "platform/Value.h"

// Where the item windows hand a saved row to the copying of masters into the other companies
// of the same financial year. Called after the row is saved in the open company; what happens
// in the other companies never undoes that save. The row copied is the one stored in the open
// company under the code given.
namespace ItemCopyHooks {

// The item, under each company's next code, with its group found there by name and its two
// placeholder stock lines; a company without an item group of that name is left out.
CopyMasterToSameYearCompanies::Outcome CopyItem(
    const CopyMasterToSameYearCompanies::Origin& origin, const Value& itemCode);
// The item group, under each company's next code.
CopyMasterToSameYearCompanies::Outcome CopyItemGroup(
    const CopyMasterToSameYearCompanies::Origin& origin, const Value& groupCode);

// "Save To All Company" of the item master: the item shown.
void CopyItemNameToAllCompany(const CopyMasterToSameYearCompanies::Origin& origin, const Value& itemCode);
// After every Save of a new item group.
void CopyItemGroupToAllCompany(const CopyMasterToSameYearCompanies::Origin& origin, const Value& groupCode);

} // namespace ItemCopyHooks
