#include "masters/CopyGroupsToSameYearCompanies.h"

void CopyGroupToSameYearCompanies(const GroupCopy&) { }

void CopyMainGroupToSameYearCompanies(const QString&, const QString&) { }
