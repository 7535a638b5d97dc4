/*
 * Checks that a system error number, given directly or recovered from a failed Qt file, becomes a
 * short reason in words, with zero giving empty text.
 */
#include "platform/FileFault.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(FileFault, TheSystemsReasonInWords)
{
    const struct {
        int Error;
        const char* Words;
    } cases[] = {
        { ENOSPC, "the disk is full" },
        { EACCES, "this program may not write there (no permission)" },
        { EPERM, "this program may not write there (no permission)" },
        { EROFS, "the disk may only be read" },
        { ENOENT, "the folder does not exist" },
        { 0, "" },
    };
    // The number is printed on a mismatch because EACCES and EPERM expect the same words.
    for (const auto& c : cases)
        EXPECT_EQ(FileFault::Words(c.Error), QString::fromUtf8(c.Words)) << c.Error;
    // Others in the system's own words.
    EXPECT_EQ(FileFault::Words(E2BIG), qt_error_string(E2BIG));
}

// Qt keeps a failed file's reason as text only: the reason is found again from it.
TEST(FileFault, AFailedFileTellsItsReason)
{
    QTemporaryDir dir;
    // The folder "none" is never created, so opening fails with ENOENT.
    QSaveFile missing(dir.filePath(QStringLiteral("none/Cheque.pdf")));
    EXPECT_FALSE(missing.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileFault::ErrorNumber(missing), ENOENT);
    EXPECT_EQ(FileFault::Words(missing), QStringLiteral("the folder does not exist"));

    // A device that is always full.
    QFile full(QStringLiteral("/dev/full"));
    // Unbuffered, the one-byte write reaches the device at once and returns -1; buffered, it would
    // seem to succeed until a flush.
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(full.write("x", 1), -1);
    EXPECT_EQ(FileFault::ErrorNumber(full), ENOSPC);
    EXPECT_EQ(FileFault::Words(full), QStringLiteral("the disk is full"));

    // After two failures in this test, a file that opened properly must still report 0, not an
    // earlier error.
    QFile fine(dir.filePath(QStringLiteral("fine")));
    ASSERT_TRUE(fine.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileFault::ErrorNumber(fine), 0);
}

} // namespace
