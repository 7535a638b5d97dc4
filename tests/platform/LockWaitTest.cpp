#include "platform/Database.h"

#include "EventLoopProbe.h"
#include "InjectedFaults.h"
#include "ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The window's thread reading while another workstation holds the company.
class LockWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.db"));
        db = Database::Open(path, Database::Mode::ReadWriteCreate);
        db.ExecScript(QStringLiteral("CREATE TABLE tbl_NarrationMaster (Code INTEGER, Name TEXT);"
                                     "INSERT INTO tbl_NarrationMaster VALUES (1, 'CASH PAID');"));
        dialogs = &ScriptedDialogs::Install();
    }
    void TearDown() override { SetDialogs(nullptr); }
    QString Read() const
    {
        return db.Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster WHERE Code = 1")).ToText();
    }
    QTemporaryDir dir;
    QString path;
    Database db;
    ScriptedDialogs* dialogs = nullptr;
};

// Past a moment the busy box stands over the wait; the window keeps answering under it (it never
// sits through the lock), and once the lock goes the box goes by itself and the read goes on:
// nothing fails, nothing is left to answer.
TEST_F(LockWaitTest, AReadWaitsUnderTheBusyBoxAndGoesOnOnceTheLockGoes)
{
    HeldDatabase elsewhere(path);
    const EventLoopProbe probe;
    int answeredWhileHeld = -1;
    dialogs->WhileStanding([&](int waits) {
        if (waits == 20) {
            answeredWhileHeld = probe.Beats();
            elsewhere.Release();
        }
        return true;
    });
    EXPECT_EQ(Read(), QStringLiteral("CASH PAID"));
    // The window never sat through the lock: it answered events while the lock was held, before
    // it was let go.
    EXPECT_GT(answeredWhileHeld, 0);
    ASSERT_EQ(dialogs->Standing().size(), 1u);
    EXPECT_EQ(dialogs->Standing().front().Text, QStringLiteral("Company Database Is Busy. Please Retry..."));
    EXPECT_EQ(dialogs->Standing().front().Icon, MsgIcon::Information);
    EXPECT_EQ(dialogs->StandingUp(), 0);
    EXPECT_TRUE(dialogs->History().empty());
}

// The box's Cancel gives the wait up: the step fails as busy then, as it did past the busy wait.
// A write waits and gives up the same way, and writes nothing.
TEST_F(LockWaitTest, CancelGivesTheWaitUp)
{
    HeldDatabase elsewhere(path);
    dialogs->WhileStanding([](int waits) { return waits < 2; });
    try {
        Read();
        FAIL() << "read under the lock";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.IsBusy());
    }
    EXPECT_THROW(db.Execute(QStringLiteral("UPDATE tbl_NarrationMaster SET Name = 'X'")), DbError);
    EXPECT_EQ(dialogs->Standing().size(), 2u);
    EXPECT_EQ(dialogs->StandingUp(), 0);
    elsewhere.Release();
    EXPECT_EQ(Read(), QStringLiteral("CASH PAID"));
}

// While the box stands the library is inside a step of the connection: whatever else the window
// runs on it meanwhile (a timer's read) is refused as busy, a statement let go of meanwhile is put
// away after, and the waiting read goes on once the lock goes.
TEST_F(LockWaitTest, TheConnectionIsRefusedToAnythingElseWhileItWaits)
{
    std::optional<Statement> kept
        = db.Query(QStringLiteral("SELECT Code FROM tbl_NarrationMaster WHERE Code = ?"), 1);
    HeldDatabase elsewhere(path);
    bool refused = false;
    dialogs->WhileStanding([&](int waits) {
        if (waits == 0) {
            EXPECT_TRUE(db.WaitingUnderTheBusyBox());
            try {
                Read();
            } catch (const DbError& e) {
                refused = e.IsBusy();
            }
            EXPECT_THROW(kept->Step(), DbError);
            kept.reset();
        }
        if (waits == 3)
            elsewhere.Release();
        return true;
    });
    EXPECT_EQ(Read(), QStringLiteral("CASH PAID"));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(db.WaitingUnderTheBusyBox());
    Statement again = db.Query(QStringLiteral("SELECT Code FROM tbl_NarrationMaster WHERE Code = ?"), 1);
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.Column(0).ToInt(), 1);
}

// No box where the wait is not the window's: a thread's wait, one that may be given up, and a
// look that never waits fail as busy without one.
TEST_F(LockWaitTest, NoBoxOverAWaitThatIsNotTheWindows)
{
    const Database givenUp = Database::Open(path, Database::Mode::ReadOnly);
    givenUp.SetBusyWait(Database::BusyBoxAfterMs * 2, [] { return false; });
    const Database look = Database::Open(path, Database::Mode::ReadOnly);
    look.SetBusyTimeout(0);
    const Database threads = Database::Open(path, Database::Mode::ReadOnly);
    threads.SetBusyTimeout(Database::BusyBoxAfterMs * 2);
    HeldDatabase elsewhere(path);
    dialogs->WhileStanding([](int) { return true; });
    const auto busy = [](const Database& on) {
        try {
            on.Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster"));
        } catch (const DbError& e) {
            return e.IsBusy();
        }
        return false;
    };
    EXPECT_TRUE(busy(givenUp));
    EXPECT_TRUE(busy(look));
    bool threadBusy = false;
    std::thread([&] { threadBusy = busy(threads); }).join();
    EXPECT_TRUE(threadBusy);
    EXPECT_TRUE(dialogs->Standing().empty());
}

} // namespace
