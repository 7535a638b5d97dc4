#include "platform/DatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The copy stands on the database wrapper alone, below the company list and the backups that
// both use it: a copy stopped half-way leaves the file it was to replace as it was and nothing
// beside it; a whole one takes its place with every row.
TEST(DatabaseCopy, ReplacesItsTargetOnlyOnceWhole)
{
    QTemporaryDir dir;
    const Database source
        = Database::Open(dir.filePath(QStringLiteral("source.db")), Database::Mode::ReadWriteCreate);
    source.ExecScript(
        QStringLiteral("CREATE TABLE t (b BLOB);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "2000) INSERT INTO t SELECT randomblob(3000) FROM n;"));
    const QString target = dir.filePath(QStringLiteral("copy.db"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the last copy");
    old.close();

    EXPECT_THROW(DatabaseCopy::Copy(source, target, [](int) { return false; }), DatabaseCopy::Stopped);
    EXPECT_EQ(FileBytes(target), QByteArray("the last copy"));
    EXPECT_EQ(QDir(dir.path()).entryList({ QStringLiteral("copy*") }, QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("copy.db") });

    DatabaseCopy::Copy(source, target);
    const Database copy = Database::Open(target, Database::Mode::ReadOnly);
    EXPECT_EQ(copy.Scalar(QStringLiteral("SELECT count(*) FROM t")).ToInt(), 2000);
    EXPECT_EQ(QDir(dir.path()).entryList({ QStringLiteral("copy*") }, QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("copy.db") });
}

} // namespace
