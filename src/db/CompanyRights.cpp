/*
 * Decides what a typed password opens in a company and whose rights a change of its passwords
 * needs. The answers are worked out from one row of stored hashes, first reduced to which of the
 * three levels count as kept. The list's administrator password is tried before the row's own, so
 * it wins whatever the row holds. A caller takes the level needed from RightsToWrite and tests it
 * with HoldsLevel; nothing is stored between calls, so a stale row gives a stale answer.
 */
#include "db/CompanyRights.h"

#include "platform/PasswordHash.h"

#include <array>

namespace CompanyRights {

namespace {

// The three arrays are indexed by the number of a Level, so their order must stay that of the
// enum.
const char* const LevelColumns[] = { "PasswordRead", "PasswordWrite", "PasswordAdministrator" };
const char* const LevelNames[] = { "Read", "Write", "Administrator" };
const char* const LevelCaptions[] = { "Read Only", "Read/Write", "Administrator" };

// Which levels keep a password: an empty text is open, a NULL column counts as kept (it matches
// nothing).
std::array<bool, 3> Protected(const FieldValues& row)
{
    std::array<bool, 3> kept {};
    for (size_t i = 0; i < 3; ++i) {
        const Value stored = row.value(QString::fromLatin1(LevelColumns[i]));
        kept[i] = stored.IsNull() || !stored.ToText().isEmpty();
    }
    return kept;
}

// The levels below the first kept one are open to anyone; -1 when Read keeps a password.
int HighestOpen(const std::array<bool, 3>& kept)
{
    // With only Write kept, the loop stops at 0 (Read); with nothing kept, the bound ends it at 2
    // (Administrator).
    int open = -1;
    while (open < 2 && !kept[size_t(open + 1)])
        ++open;
    return open;
}

int HighestKept(const std::array<bool, 3>& kept)
{
    for (int i = 2; i >= 0; --i)
        if (kept[size_t(i)])
            return i;
    return -1;
}

QString Caption(int level)
{
    return QString::fromLatin1(LevelCaptions[level]);
}

} // namespace

QString Name(Level level)
{
    return QString::fromLatin1(LevelNames[int(level)]);
}

QString Caption(Level level)
{
    return Caption(int(level));
}

QString Column(Level level)
{
    return QString::fromLatin1(LevelColumns[int(level)]);
}

std::optional<Level> AccessRightFor(const QString& typed, const FieldValues& row)
{
    const std::array<bool, 3> kept = Protected(row);
    if (typed.trimmed().isEmpty()) {
        // An empty entry never opens a level above one that keeps a password.
        const int open = HighestOpen(kept);
        return open < 0 ? std::nullopt : std::optional<Level>(Level(open));
    }
    // The loop runs on after a match so that a higher level overwrites it: one password shared by
    // Read and Administrator ends at 2.
    int matched = -1;
    for (int i = 0; i < 3; ++i) {
        const Value stored = row.value(QString::fromLatin1(LevelColumns[i]));
        // Protected counts NULL as kept, so NULL has to be ruled out again before the hash is
        // compared.
        if (kept[size_t(i)] && !stored.IsNull() && PasswordHash::Verify(typed, stored.ToText()))
            matched = i;
    }
    return matched < 0 ? std::nullopt : std::optional<Level>(Level(matched));
}

std::optional<Level> HighestOwnPassword(const FieldValues& row)
{
    // NULL is passed over here, unlike in HighestKept: with hashes for Read and Write and a NULL
    // Administrator this gives Write, where HighestKept gives 2.
    for (int i = 2; i >= 0; --i) {
        const Value stored = row.value(QString::fromLatin1(LevelColumns[i]));
        if (!stored.IsNull() && !stored.ToText().isEmpty())
            return Level(i);
    }
    return std::nullopt;
}

QStringList UnopenedLevels(const FieldValues& row)
{
    // The levels below the first that keeps a password are open to anyone; those between kept
    // ones are given by the higher password.
    const int highest = HighestKept(Protected(row));
    QStringList shut;
    // Without the test of highest, a company with no passwords (-1) would have all its levels
    // listed as shut, though all are open.
    for (int i = highest + 1; highest >= 0 && i < 3; ++i)
        shut << Caption(i);
    return shut;
}

QString OpenLevelsText(const FieldValues& row)
{
    const std::array<bool, 3> kept = Protected(row);
    const int open = HighestOpen(kept);
    const int highest = HighestKept(kept);
    QStringList lines;
    if (highest < 0)
        return QStringLiteral("No level has a password: anyone opens the company as Administrator.");
    if (open < 0)
        lines << QStringLiteral("The company does not open without a password.");
    else
        lines << QStringLiteral("Without a password the company opens at %1.").arg(Caption(open));
    // A level above the first password that has none of its own: a higher level's password
    // covers it, or nothing opens it until its own is set.
    QStringList covered;
    // With Read and Administrator kept and Write empty, open is -1 and highest 2, so only
    // Read/Write is covered.
    for (int i = open + 1; i < highest; ++i)
        if (!kept[size_t(i)])
            covered << Caption(i);
    const QStringList shut = UnopenedLevels(row);
    if (!covered.isEmpty())
        lines << QStringLiteral("%1 has no password of its own: the %2 password gives it.")
                     .arg(covered.join(QStringLiteral(" and ")), Caption(highest));
    if (shut.size() == 1)
        lines
            << QStringLiteral("%1 has no password: no password opens it until its own is set.").arg(shut[0]);
    else if (shut.size() > 1)
        lines << QStringLiteral("%1 have no password: no password opens them until theirs are set.")
                     .arg(shut.join(QStringLiteral(" and ")));
    return lines.join(u'\n');
}

ListPasswords ReadListPasswords(const Database& list)
{
    const CompanyListRows rows(list);
    return { rows.AdministratorPassword(), rows.Shown() };
}

std::optional<Level> RightsHeld(const QString& typed, const FieldValues& row, const ListPasswords& list)
{
    if (!list.Administrator.isEmpty() && PasswordHash::Verify(typed, list.Administrator))
        return Level::Administrator;
    return AccessRightFor(typed, row);
}

bool HoldsLevel(Level level, const QString& typed, const FieldValues& row, const ListPasswords& list)
{
    const std::optional<Level> held = RightsHeld(typed, row, list);
    return held && *held >= level;
}

Level RightsToChange(Level level, const FieldValues& row)
{
    const std::array<bool, 3> kept = Protected(row);
    // Administrator needs no turn in the loop, being the answer when nothing lower is found.
    // Setting Read while only Write is kept needs Write.
    for (int i = int(level); i < 2; ++i)
        if (kept[size_t(i)])
            return Level(i);
    return Level::Administrator;
}

Level RightsToClear(Level level, const FieldValues& row)
{
    const std::array<bool, 3> kept = Protected(row);
    // Starting one level up leaves out the level's own password: with Read and Write kept,
    // clearing Read needs Write and clearing Write needs Administrator.
    for (int i = int(level) + 1; i < 2; ++i)
        if (kept[size_t(i)])
            return Level(i);
    return Level::Administrator;
}

Level RightsToWrite(Level level, const QString& newPassword, const FieldValues& row)
{
    // Spaces alone count as clearing, as AccessRightFor takes them for an empty entry. A blank
    // over a level already open clears nothing and is judged as a change.
    const bool clearing = newPassword.trimmed().isEmpty() && Protected(row)[size_t(level)];
    return clearing ? RightsToClear(level, row) : RightsToChange(level, row);
}

} // namespace CompanyRights
