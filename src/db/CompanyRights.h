#pragma once

#include "db/CompanyListRows.h"
#include "db/MasterTable.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What a company's passwords give: the level a typed text opens it at, and whether one holds the
// rights a change of that company needs. The one rule for the open company and every other.
namespace CompanyRights {

// The access a company is opened with, lowest first: every comparison of access compares these.
enum class Level { Read, Write, Administrator };
// The level's word as the log and the company's context speak of it: "Read", "Write",
// "Administrator".
QString Name(Level level);
// The level as the windows show it: "Read Only", "Read/Write", "Administrator".
QString Caption(Level level);
// The column of the company list that keeps the level's password hash ("PasswordRead", ...).
QString Column(Level level);

// The level the typed text opens the company at by the stored passwords (hashes; "" for a level
// without one), the highest match winning, so a password shared by two levels gives the higher
// one. An empty entry opens only the levels below the first one that keeps a password (a new
// company opens as Administrator, or at Write once the list has an administrator password), never
// a level above a kept one. None when nothing matches; NULL columns match nothing.
std::optional<Level> AccessRightFor(const QString& typed, const FieldValues& row);

// The highest level that keeps a password of its own (a hash); none when no level does. A level
// closed (NULL) keeps none: no password opens it.
std::optional<Level> HighestOwnPassword(const FieldValues& row);

// The captions of the levels that no password opens ("Read/Write", "Administrator"): those above
// the highest level that keeps a password, when that is not the administrator's.
QStringList UnopenedLevels(const FieldValues& row);

// Says which levels open without a password, which another level's password covers, and which
// no password opens until theirs is set.
QString OpenLevelsText(const FieldValues& row);

// The passwords of the whole list that a change is judged by, read afresh before each change:
// another workstation may have changed them.
struct ListPasswords {
    // The list's one administrator password (its hash; "" before any is set), never the edited
    // row's: a company made a moment ago must not let its maker set the password of every company.
    QString Administrator;
    std::vector<CompanyListRows::Company> Companies; // the shown companies, with their passwords
};
ListPasswords ReadListPasswords(const Database& list);

// Whether the typed text gives the rights to a level of a company: it opens that company at that
// level or a higher one (nothing typed, where that level opens without a password), or it is the
// list's administrator password.
bool HoldsLevel(Level level, const QString& typed, const FieldValues& row, const ListPasswords& list);

// The highest level the typed text gives the rights to: every level for the list's administrator
// password, else the level it opens the company at; none when it gives none.
std::optional<Level> RightsHeld(const QString& typed, const FieldValues& row, const ListPasswords& list);

// The level whose rights a change of `level`'s password needs. A kept password is replaced with
// that level's own rights. Setting one on a level that has none changes who may open the company
// (nothing typed opens it no more): that needs the rights of the next level up that keeps a
// password, the administrator's when none does, never those the open level itself gives.
Level RightsToChange(Level level, const FieldValues& row);
// The level whose rights clearing `level`'s kept password needs. Knowing a password is enough to
// use it, not to take it away from everyone else: clearing opens the level to anyone, as much a
// change of who may open the company as setting one, so it needs the next level up that keeps a
// password, the administrator's when none does, never the level's own.
Level RightsToClear(Level level, const FieldValues& row);
// The level whose rights writing `newPassword` over `level`'s needs: clearing a kept one
// (RightsToClear), or setting or replacing one (RightsToChange).
Level RightsToWrite(Level level, const QString& newPassword, const FieldValues& row);

} // namespace CompanyRights
