#pragma once

#include "masters/AccountMaster.h"
#include "masters/CopyMasterToSameYearCompanies.h"

// An account of the open company added to, or rewritten in, the other companies of the same
// year, found there by name: an added account takes that company's next code (above 100), the
// group of the same name there (else "90000") and its own placeholder ledger row; its opening
// balance stays each company's own.
namespace AccountCopies {

// What the account window shows: the account's values by column (as they would be stored), its
// group's name, and the name it was loaded or last saved under.
using Source = AccountMaster::CopySource;

// Added where no account has the remembered name.
CopyMasterToSameYearCompanies::Outcome AddToAll(const Source& source);
// Rewritten, code and opening balance kept, where exactly one account has the remembered name.
CopyMasterToSameYearCompanies::Outcome UpdateToAll(const Source& source);

// As the window runs them: refused with "Read" access, then the closing box when a company was
// left out.
void CopyAccountNameToAllCompany(const Source& source);
void UpdateAccountNameToAllCompany(const Source& source);

} // namespace AccountCopies
