#include "platform/FileCheck.h"

#include "InjectedFaults.h"
#include "Waits.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.db"));
        const Database db = Database::Open(path, Database::Mode::ReadWriteCreate);
        db.ExecScript(QStringLiteral("CREATE TABLE tbl_NarrationMaster (Code INTEGER, Name TEXT);"
                                     "CREATE INDEX NameOrder ON tbl_NarrationMaster (Name);"));
        Transaction tx(db);
        for (int i = 0; i < 2000; ++i)
            db.Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster VALUES (?, ?)"), i,
                QStringLiteral("NARRATION %1 OF THE DAY").arg(i));
        tx.Commit();
    }
    QTemporaryDir dir;
    QString path;
};

// What the check finds, read from the whole file: nothing in an intact one, the first fault in
// a damaged one, every byte of the file read by its end.
TEST_F(FileCheckTest, FindsWhatTheWholeFileHolds)
{
    {
        FileCheck check(path);
        ASSERT_TRUE(check.WaitFor(Wait::Ms(Wait::DefaultMs)));
        EXPECT_EQ(check.Result(), true);
        EXPECT_EQ(check.Percent(), 100);
    }
    DamageTable(path, QStringLiteral("tbl_NarrationMaster"));
    FileCheck check(path);
    ASSERT_TRUE(check.WaitFor(Wait::Ms(Wait::DefaultMs)));
    QString fault;
    EXPECT_EQ(check.Result(&fault), false);
    EXPECT_FALSE(fault.isEmpty());
}

// The check runs on a thread of its own: held up by another workstation's lock, it leaves the
// thread that asked for it free, goes on once the lock goes, and ends at once when stopped.
TEST_F(FileCheckTest, RunsOffTheCallersThreadAndStops)
{
    {
        HeldDatabase elsewhere(path);
        FileCheck check(path);
        EXPECT_FALSE(check.WaitFor(30));
        EXPECT_FALSE(check.Ended());
        EXPECT_LT(check.Percent(), 100);
        elsewhere.Release();
        ASSERT_TRUE(check.WaitFor(Wait::Ms(Wait::DefaultMs)));
        EXPECT_EQ(check.Result(), true);
    }
    HeldDatabase elsewhere(path);
    FileCheck check(path);
    check.Stop();
    ASSERT_TRUE(check.WaitFor(Wait::Ms(Wait::DefaultMs)));
    EXPECT_EQ(check.Result(), std::nullopt);
}

} // namespace
