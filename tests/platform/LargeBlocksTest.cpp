#include "platform/LargeBlocks.h"

#include "platform/Database.h"
#include "platform/SqliteMemory.h"

#include "Waits.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// The flags the kernel keeps for the mapping that holds `address` ("hg": huge pages asked for).
QStringList MappingFlags(const void* address)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        // A mapping's line starts "from-to perms"; its fields' lines "Name: value".
        if (dash > 0 && space > dash && line.at(space - 1) != ':') {
            bool ok1 = false, ok2 = false;
            const quintptr from = line.left(dash).toULongLong(&ok1, 16);
            const quintptr to = line.mid(dash + 1, space - dash - 1).toULongLong(&ok2, 16);
            inside = ok1 && ok2 && from <= at && at < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return QString::fromLatin1(line.mid(8)).simplified().split(u' ');
        }
    }
    return {};
}

// The program asks for huge pages for the large blocks of long listings itself, in place of
// starting again with the whole allocator tuned: each block is one huge page, aligned to it, and
// the kernel has it marked for huge pages; a block given back is handed out again.
TEST(LargeBlocks, BlocksAreAlignedHugePagesAskedForAndUsedAgain)
{
    void* block = LargeBlocks::Take();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % LargeBlocks::Size, 0u);
    std::memset(block, 1, LargeBlocks::Size);
    if (QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"))) {
        const QStringList flags = MappingFlags(block);
        EXPECT_TRUE(flags.contains(QStringLiteral("hg"))) << flags.join(u' ').toStdString();
    }
    LargeBlocks::Give(block);
    void* again = LargeBlocks::Take();
    EXPECT_EQ(again, block);
    LargeBlocks::Give(again);
}

// While fresh blocks are taken, more are touched ahead on a thread of their own: the next block
// taken is in memory before the listing writes to it. Blocks given back go first.
TEST(LargeBlocks, FreshBlocksAreTouchedAheadOfTheListing)
{
    std::vector<void*> taken;
    // Whatever waits from earlier tests is taken first.
    while (LargeBlocks::ReadyAhead() == 0 && taken.size() < 64)
        taken.push_back(LargeBlocks::Take());
    ASSERT_TRUE(Wait::Until([] { return LargeBlocks::ReadyAhead() > 0; }));
    void* ready = LargeBlocks::Take();
    std::vector<unsigned char> resident(LargeBlocks::Size / size_t(sysconf(_SC_PAGESIZE)));
    ASSERT_EQ(mincore(ready, LargeBlocks::Size, resident.data()), 0);
    EXPECT_TRUE(std::all_of(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
    LargeBlocks::Give(ready);
    EXPECT_EQ(LargeBlocks::Take(), ready);
    taken.push_back(ready);
    for (void* b : taken)
        LargeBlocks::Give(b);
}

// SQLite's cached pages, one allocation each and tens of thousands for a long ledger, lie on huge
// pages too; a page freed is handed out again, and any other size comes from the heap as before.
TEST(LargeBlocks, SqlitePagesLieOnHugePagesAndAreUsedAgain)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps every allocation on the heap";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer keeps every allocation on the heap";
#endif
#endif
    // Opening a database sets SQLite up as the program uses it.
    Database::OpenMemory().Execute(QStringLiteral("CREATE TABLE t (a)"));
    for (const int pageSize : { 1024, 4096, 65536 }) {
        SCOPED_TRACE(pageSize);
        const int bytes = SqliteMemory::PageAllocation(pageSize);
        ASSERT_GT(bytes, pageSize);
        auto* page = static_cast<char*>(sqlite3_malloc(bytes));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sqlite3_msize(page), sqlite3_uint64(bytes));
        std::memset(page, 7, size_t(bytes));
        if (QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"))) {
            const QStringList flags = MappingFlags(page);
            EXPECT_TRUE(flags.contains(QStringLiteral("hg"))) << flags.join(u' ').toStdString();
        }
        sqlite3_free(page);
        auto* again = static_cast<char*>(sqlite3_malloc(bytes));
        EXPECT_EQ(again, page);
        // Grown past a page, it moves to the heap with its bytes.
        auto* grown = static_cast<char*>(sqlite3_realloc(again, bytes + 100));
        ASSERT_NE(grown, nullptr);
        EXPECT_GE(sqlite3_msize(grown), sqlite3_uint64(bytes + 100));
        EXPECT_EQ(grown[0], 7);
        EXPECT_EQ(grown[bytes - 1], 7);
        sqlite3_free(grown);
    }
    auto* small = static_cast<char*>(sqlite3_malloc(100));
    ASSERT_NE(small, nullptr);
    EXPECT_GE(sqlite3_msize(small), 100u);
    small = static_cast<char*>(sqlite3_realloc(small, 5000));
    ASSERT_NE(small, nullptr);
    EXPECT_GE(sqlite3_msize(small), 5000u);
    sqlite3_free(small);
}

// Databases of every page size work on it, TEMP tables and a rolled-back change included.
TEST(LargeBlocks, DatabasesOfEveryPageSizeWorkOnIt)
{
    for (const int pageSize : { 512, 4096, 65536 }) {
        SCOPED_TRACE(pageSize);
        Database db = Database::OpenMemory();
        db.ExecScript(QStringLiteral("PRAGMA page_size=%1; PRAGMA temp_store=MEMORY;").arg(pageSize));
        db.ExecScript(QStringLiteral("CREATE TABLE t (a, b); CREATE TEMP TABLE u (a, b);"));
        {
            Transaction tx(db);
            for (int i = 0; i < 5000; ++i) {
                db.Execute(
                    QStringLiteral("INSERT INTO t VALUES (?, ?)"), i, QString(40, QChar(u'a' + i % 26)));
                db.Execute(
                    QStringLiteral("INSERT INTO u VALUES (?, ?)"), i, QString(40, QChar(u'z' - i % 26)));
            }
            tx.Commit();
        }
        {
            Transaction tx(db);
            db.Execute(QStringLiteral("DELETE FROM u"));
            db.Execute(QStringLiteral("UPDATE t SET a = a + 1"));
        }
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT sum(a) FROM t")).ToInt(), 4999 * 5000 / 2);
        EXPECT_EQ(
            db.Scalar(QStringLiteral("SELECT count(*) FROM u WHERE b = ?"), QString(40, u'z')).ToInt(), 193);
    }
}

} // namespace
