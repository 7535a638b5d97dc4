#include "masters/ItemCopyHooks.h"

namespace ItemCopyHooks {

// The copying into the companies of the same year is not built yet: nothing is copied.
void CopyItemNameToAllCompany(const Value&) { }

void CopyItemGroupToAllCompany(const Value&) { }

} // namespace ItemCopyHooks
