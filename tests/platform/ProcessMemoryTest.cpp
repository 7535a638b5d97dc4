/*
 * Checks that glibc's allocator is asked for huge pages only when the environment does not already
 * say how. One test gives settings strings to the function that builds the new value; the other
 * runs a separate starter program, because glibc reads its tunables as a process starts, and
 * compares the start count and setting it prints.
 */
#include "platform/ProcessMemory.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A null Now stands for an unset variable; a Next without a value means the setting is left as it
// is.
struct TunablesCase {
    const char* Now;
    std::optional<std::string> Next;
};

TEST(ProcessMemory, AsksForHugePagesOnlyWhereNothingSaysHow)
{
    const TunablesCase cases[] = {
        { nullptr, "glibc.malloc.hugetlb=1" },
        { "", "glibc.malloc.hugetlb=1" },
        { "glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1" },
        { "glibc.malloc.hugetlb=1", std::nullopt },
        // The user's own choice stands, off included.
        { "glibc.malloc.hugetlb=0", std::nullopt },
        { "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt },
        // A longer name that starts the same is another tunable.
        { "glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1" },
    };
    for (const TunablesCase& c : cases)
        EXPECT_EQ(ProcessMemory::TunablesWithHugePages(c.Now), c.Next) << (c.Now ? c.Now : "(unset)");
}

bool KernelOffersHugePages()
{
    // The kernel puts brackets round the mode in force, as in "always [madvise] never".
    QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mode = f.readAll();
    return mode.contains("[always]") || mode.contains("[madvise]");
}

// What the starter prints: its count of starts and the setting it ended with.
QString Started(const QString& tunables, bool set)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited count or setting would change what the starter prints.
    env.remove(QStringLiteral("STARTER_STARTS"));
    env.remove(QStringLiteral("GLIBC_TUNABLES"));
    if (set)
        env.insert(QStringLiteral("GLIBC_TUNABLES"), tunables);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TB_HUGE_PAGES_STARTER), {});
    // A timeout or non-zero exit code returns a word that matches no expected output, so the
    // caller's comparison fails.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("failed");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(ProcessMemory, StartsAgainOnceWithHugePages)
{
#if defined(__linux__) && defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
    if (!KernelOffersHugePages())
        GTEST_SKIP() << "the kernel offers no transparent huge pages";
    // The count of 2 shows that the second start found the setting in place and did not start a
    // third.
    EXPECT_EQ(Started(QString(), false), QStringLiteral("2 glibc.malloc.hugetlb=1"));
    EXPECT_EQ(Started(QStringLiteral("glibc.malloc.arena_max=2"), true),
        QStringLiteral("2 glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"));
    // Said already, or refused: one start, the setting untouched.
    EXPECT_EQ(
        Started(QStringLiteral("glibc.malloc.hugetlb=0"), true), QStringLiteral("1 glibc.malloc.hugetlb=0"));
#else
    EXPECT_EQ(Started(QString(), false), QStringLiteral("1"));
#endif
}

} // namespace
