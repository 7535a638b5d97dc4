#pragma once

#include "db/MasterTable.h"

#include <QString>

// Opening a company from the company list: the access level its password gives, the company
// context, the connection and the company database's own rows set at each opening.
namespace CompanyOpening {

// "Read", "Write" or "Administrator" by the stored passwords, the last match winning (so a
// password shared by two levels gives the higher one); "" when none matches. Empty stored
// passwords match only an empty entry; NULL ones match nothing.
QString AccessRightFor(const QString& typed, const FieldValues& row);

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
