#include "platform/DatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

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

// Two programs keeping the same copy at once (the company list's last good copy) each write a part
// of their own: every copy lands whole and none fails. A link put where the copy goes is refused
// in words that name it, and what it leads to stays as it was.
TEST(DatabaseCopy, CopiesAtOnceNeverShareAPartAndALinkIsRefused)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("dlf.Zorb"));
    Database::Open(source, Database::Mode::ReadWriteCreate)
        .ExecScript(QStringLiteral("CREATE TABLE t (b BLOB);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                   "200) INSERT INTO t SELECT randomblob(3000) FROM n;"));
    const QString target = dir.filePath(QStringLiteral("dlf.Zorb.lastgood"));
    std::vector<std::string> failures(3);
    std::vector<std::thread> copiers;
    for (size_t c = 0; c < failures.size(); ++c)
        copiers.emplace_back([&, c] {
            try {
                const Database db = Database::Open(source, Database::Mode::ReadOnly);
                for (int i = 0; i < 15; ++i)
                    DatabaseCopy::Copy(db, target);
            } catch (const DbError& e) {
                failures[c] = e.Message().toStdString();
            }
        });
    for (std::thread& t : copiers)
        t.join();
    for (const std::string& failure : failures)
        EXPECT_EQ(failure, "");
    EXPECT_EQ(Database::Open(target, Database::Mode::ReadOnly)
                  .Scalar(QStringLiteral("SELECT count(*) FROM t"))
                  .ToInt(),
        200);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        (QStringList { QStringLiteral("dlf.Zorb"), QStringLiteral("dlf.Zorb-journal"),
            QStringLiteral("dlf.Zorb.lastgood") }));

    QTemporaryDir elsewhere;
    const QString kept = elsewhere.filePath(QStringLiteral("kept"));
    QFile k(kept);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.write("kept");
    k.close();
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(QFile::link(kept, target));
    try {
        DatabaseCopy::Copy(Database::Open(source, Database::Mode::ReadOnly), target);
        ADD_FAILURE() << "copied through a link";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("The copy cannot be written as %1: %1 is a symbolic link").arg(target)))
            << e.Message().toStdString();
    }
    EXPECT_EQ(FileBytes(kept), QByteArray("kept"));
    EXPECT_TRUE(QFileInfo(target).isSymLink());
}

} // namespace
