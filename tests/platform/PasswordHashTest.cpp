#include "platform/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, StoresNoClearTextAndVerifies)
{
    const QString hash = PasswordHash::Hash(QStringLiteral("s3cret"));
    EXPECT_FALSE(hash.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_NE(hash, PasswordHash::Hash(QStringLiteral("s3cret"))); // salted
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("s3cret"), hash));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("S3cret"), hash));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("s3cret "), hash)); // compared as typed
    EXPECT_FALSE(PasswordHash::Verify(QString(), hash));
}

TEST(PasswordHash, AnEmptyPasswordMatchesOnlyAnEmptyEntry)
{
    EXPECT_EQ(PasswordHash::Hash(QString()), QString());
    EXPECT_TRUE(PasswordHash::Verify(QString(), QString()));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("x"), QString()));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("x"), QStringLiteral("x"))); // clear text never matches
}

} // namespace
