#pragma once

#include "platform/Value.h"

// Where the item windows hand a saved row to the copying of masters into the other companies
// of the same financial year. Called after the row is saved in the open company; what happens
// in the other companies never undoes that save.
namespace ItemCopyHooks {

// "Save To All Company" of the item master: the item shown.
void CopyItemNameToAllCompany(const Value& itemCode);
// After every Save of a new item group.
void CopyItemGroupToAllCompany(const Value& groupCode);

} // namespace ItemCopyHooks
