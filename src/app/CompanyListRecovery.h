#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>

// The ways back when the company list is lost or damaged: its last good copy put back, and
// company folders that are not in the list listed again with what they tell of themselves.
namespace CompanyListRecovery {

const QString Title = QStringLiteral("Company List");

// Before the list is opened: a missing list is offered its last good copy; a damaged one its
// copy, or else an empty list (the damaged file kept aside). Answering No leaves the file as it
// is (a damaged list then stops the start as before).
void OfferLastGoodCopy();
// After the list is opened: when it holds no company and company folders are there, offers to
// list them again.
void OfferUnlistedFolders(const Database& list);
// A new company typed with the name of a folder that holds a company not in the list: offered to
// list that company again, named as its database says (by its folder where it says nothing; the
// typed name is the new company's, not that one's) and of the typed year where neither it nor its
// ledger says. True when it was listed (the list's window then shows it).
bool OfferToListAgain(const Database& list, const QString& folder, const QDate& from, const QDate& to);

} // namespace CompanyListRecovery
