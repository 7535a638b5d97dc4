#include "platform/PasswordHash.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

TEST(PasswordHash, StoresNoClearTextAndVerifies)
{
    const QString hash = PasswordHash::Hash(QStringLiteral("s3cret"));
    EXPECT_FALSE(hash.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_NE(hash, PasswordHash::Hash(QStringLiteral("s3cret"))); // salted
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("s3cret"), hash));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("S3cret"), hash));
    EXPECT_FALSE(PasswordHash::Verify(QString(), hash));
}

TEST(PasswordHash, AnEmptyPasswordMatchesOnlyAnEmptyEntry)
{
    EXPECT_EQ(PasswordHash::Hash(QString()), QString());
    EXPECT_TRUE(PasswordHash::Verify(QString(), QString()));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("x"), QString()));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("x"), QStringLiteral("x"))); // clear text never matches
}

// One rule for keeping and for typing: the blanks at a password's ends count for nothing, so the
// password just chosen with a blank opens, typed as chosen or without it. A hash an earlier version
// kept of a password with its blanks still opens to that password typed as it was.
TEST(PasswordHash, BlanksAtTheEndsCountForNothing)
{
    const QString chosen = PasswordHash::Hash(QStringLiteral("  s3cret "));
    for (const char* typed : { "  s3cret ", "s3cret", " s3cret" })
        EXPECT_TRUE(PasswordHash::Verify(QString::fromLatin1(typed), chosen)) << typed;
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("s3 cret"), chosen));
    EXPECT_EQ(PasswordHash::Hash(QStringLiteral("   ")), QString()); // blanks alone: no password
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("  "), QString()));

    char earlier[crypto_pwhash_STRBYTES];
    const QByteArray kept(" boss ");
    ASSERT_EQ(crypto_pwhash_str(earlier, kept.constData(), quint64(kept.size()), crypto_pwhash_OPSLIMIT_MIN,
                  crypto_pwhash_MEMLIMIT_MIN),
        0);
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral(" boss "), QString::fromLatin1(earlier)));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("boss"), QString::fromLatin1(earlier)));
}

// The cost is the program's own choice: the interactive one unless the program (here the tests'
// set-up) asks otherwise; the stored hash carries the cost it was made at.
TEST(PasswordHash, CostIsSetByTheProgramNotTheEnvironment)
{
    EXPECT_EQ(PasswordHash::CurrentCost(), PasswordHash::Cost::Minimum); // the tests' set-up
    PasswordHash::SetCost(PasswordHash::Cost::Interactive);
    const QString strong = PasswordHash::Hash(QStringLiteral("s3cret"));
    PasswordHash::SetCost(PasswordHash::Cost::Minimum);
    const QString cheap = PasswordHash::Hash(QStringLiteral("s3cret"));
    EXPECT_TRUE(strong.contains(QStringLiteral("$m=65536,t=2,")));
    EXPECT_TRUE(cheap.contains(QStringLiteral("$m=8,t=1,")));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("s3cret"), strong));
}

} // namespace
