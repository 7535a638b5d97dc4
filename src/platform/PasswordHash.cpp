/*
 * Turns a typed password into a libsodium hash string and checks later entries against it. Both
 * ways start the library through Init(); the cost in use matters only to Hash(), as the string
 * carries its own salt and limits for Verify().
 */
#include "platform/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace PasswordHash {
namespace {

// Nothing outside the program lowers the cost: only the tests' own set-up calls SetCost.
Cost& CostInUse()
{
    static Cost cost = Cost::Interactive;
    return cost;
}

void Init()
{
    // Run once, at the first call; a failure is remembered, so every later call throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The password library could not start.");
}

} // namespace

void SetCost(Cost cost)
{
    CostInUse() = cost;
}

Cost CurrentCost()
{
    return CostInUse();
}

QString Hash(const QString& password)
{
    if (password.trimmed().isEmpty())
        return {};
    Init();
    const QByteArray pw = password.trimmed().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool minimum = CostInUse() == Cost::Minimum;
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()),
            minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
            minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("Not enough memory to protect the password.");
    return QString::fromLatin1(out);
}

bool Verify(const QString& entry, const QString& stored)
{
    const QString trimmed = entry.trimmed();
    if (stored.isEmpty())
        return trimmed.isEmpty();
    if (entry.isEmpty())
        return false;
    Init();
    const QByteArray hash = stored.toLatin1();
    auto matches = [&](const QString& text) {
        const QByteArray pw = text.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), pw.constData(), quint64(pw.size())) == 0;
    };
    // For " abc " the trimmed "abc" is tried first, then the entry as typed. An entry of blanks
    // alone skips the first try, and one without outer blanks is hashed only once.
    return (!trimmed.isEmpty() && matches(trimmed)) || (trimmed != entry && matches(entry));
}

} // namespace PasswordHash
