#pragma once

#include "db/MasterTable.h"

#include <QString>

// Opening a company from the company list: the access level its password gives, the company
// context, the connection and the company database's own rows set at each opening.
namespace CompanyOpening {

// "Read", "Write" or "Administrator" by the stored passwords (hashes; "" for a level without
// one), the highest match winning, so a password shared by two levels gives the higher one. An
// empty entry opens only the levels below the first one that keeps a password (a new company
// opens as "Administrator", or at "Write" once the list has an administrator password), never a
// level above a kept one. "" when nothing matches; NULL columns match nothing.
QString AccessRightFor(const QString& typed, const FieldValues& row);

// Says which levels open without a password, which another level's password covers, and which
// no password opens until theirs is set.
QString OpenLevelsText(const FieldValues& row);

// Fills the company context from the shown row (type, profile, year, tax numbers, bill
// settings) and the folder's row (letterhead, terms, folder).
void FillContext(const FieldValues& shown, const FieldValues& folderRow, const QString& accessRight);

// The rest of the opening: data source, connect strings, the company connection (report
// tables private to it), this program's presence marker, every in-use flag "NO", the terms
// row and the invoice/tax information row. Throws DbError when the database cannot be opened.
void OpenCompany(const QString& folder);

// Closes the open company: connection and presence marker.
void CloseCompany();

// The status bar's year text: "From  " + from + " To " + to.
QString YearText();

} // namespace CompanyOpening
