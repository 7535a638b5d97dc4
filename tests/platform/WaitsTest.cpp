#include "Waits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A machine with twice as many processes running as it has processors gives each of them half of
// one at best: every limit stretches at least twice, the moment the load comes, and goes on
// following it.
TEST(WaitsTest, ALoadedMachineStretchesEveryLimit)
{
    const int processors = int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    const int fixed = Wait::SanitizerScale() * Wait::AskedScale();
    EXPECT_GE(Wait::Scale(), fixed);

    std::atomic<bool> stop = false;
    std::atomic<int> spinning = 0;
    std::vector<std::thread> spinners;
    for (int i = 0; i < 2 * processors + 1; ++i)
        spinners.emplace_back([&] {
            ++spinning;
            while (!stop.load(std::memory_order_relaxed)) { }
        });
    while (spinning < int(spinners.size()))
        std::this_thread::yield();
    const int loaded = Wait::LoadScale();
    const int scale = Wait::Scale();
    stop = true;
    for (std::thread& t : spinners)
        t.join();

    EXPECT_GE(loaded, 2);
    EXPECT_GE(scale, 2 * fixed);
}

} // namespace
