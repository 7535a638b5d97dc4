#include "platform/ProtectedFiles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Whatever the umask, each way of making a file gives it read and write for its owner and group,
// and nothing more or less; a file there already is never written over by a new one.
TEST(ProtectedFiles, EveryFileMadeTakesTheModeWhateverTheUmask)
{
    const QFileDevice::Permissions expected = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    for (const mode_t mask : { mode_t(022), mode_t(077), mode_t(0), mode_t(027) }) {
        SCOPED_TRACE(mask);
        QTemporaryDir dir;
        const mode_t old = ::umask(mask);
        const QString created = dir.filePath(QStringLiteral("created"));
        const QString opened = dir.filePath(QStringLiteral("opened"));
        const QString copied = dir.filePath(QStringLiteral("copied"));
        const QString whole = dir.filePath(QStringLiteral("whole"));
        EXPECT_TRUE(ProtectedFiles::Create(created));
        QFile file(opened);
        EXPECT_TRUE(ProtectedFiles::OpenNew(file));
        file.write("rows");
        file.close();
        EXPECT_TRUE(ProtectedFiles::Copy(opened, copied).Ok());
        EXPECT_EQ(ProtectedFiles::WriteWhole(whole, "first"), QString());
        EXPECT_EQ(ProtectedFiles::WriteWhole(whole, "second"), QString());
        QTemporaryFile temporary(dir.filePath(QStringLiteral("pages-XXXXXX")));
        EXPECT_TRUE(ProtectedFiles::OpenTemporary(temporary));
        ::umask(old);
        struct stat made { };
        ASSERT_EQ(::fstat(temporary.handle(), &made), 0);
        EXPECT_EQ(made.st_mode & 0777, mode_t(0660));
        for (const QString& path : { created, opened, copied, whole })
            EXPECT_EQ(QFileInfo(path).permissions(), expected) << path.toStdString();
        QFile read(whole);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), QByteArray("second"));
        EXPECT_FALSE(QFileInfo::exists(whole + QStringLiteral(".part")));

        int error = 0;
        EXPECT_FALSE(ProtectedFiles::Create(created, &error));
        EXPECT_EQ(error, EEXIST);
        QFile again(opened);
        EXPECT_FALSE(ProtectedFiles::OpenNew(again));
        EXPECT_EQ(ProtectedFiles::Copy(created, copied).Failed, ProtectedFiles::Copied::Fault::Write);
        QFile kept(copied);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("rows"));
    }
}

} // namespace
