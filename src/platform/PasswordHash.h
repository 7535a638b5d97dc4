#pragma once

#include <QString>

// Company passwords are kept as salted Argon2id hashes, never in clear. An empty password is
// kept empty and matches only an empty entry (a new company opens that way until its owner
// sets passwords). Every password is taken without the blanks at its ends, when it is kept and
// when it is typed, so what was chosen is what opens.
namespace PasswordHash {

enum class Cost { Interactive, Minimum };
// The program hashes at the interactive cost; the tests' fixture sets the minimum one.
void SetCost(Cost cost);
Cost CurrentCost();

QString Hash(const QString& password);
// Constant-time check of an entry against a stored hash ("" only matches "", blanks only count
// as ""). A hash kept of a password with its blanks, as earlier versions kept the administrator's,
// still matches the password typed as it was.
bool Verify(const QString& entry, const QString& stored);

} // namespace PasswordHash
