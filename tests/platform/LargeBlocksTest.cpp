#include "platform/LargeBlocks.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

} // namespace
