#include "platform/LargeBlocks.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace {

// A ledger of a busy year's cash account fills some ten blocks; twice that waits at most.
constexpr size_t MostWaiting = 16;

struct Waiting {
    std::mutex Lock;
    std::vector<void*> Blocks;
    ~Waiting()
    {
        for (void* b : Blocks)
            std::free(b);
    }
};

Waiting& Pool()
{
    static Waiting w;
    return w;
}

} // namespace

namespace LargeBlocks {

void* Take()
{
    {
        Waiting& w = Pool();
        const std::lock_guard<std::mutex> hold(w.Lock);
        if (!w.Blocks.empty()) {
            void* b = w.Blocks.back();
            w.Blocks.pop_back();
            return b;
        }
    }
    // Aligned to the huge page size, so that one fault maps the whole block.
    void* b = std::aligned_alloc(Size, Size);
    if (!b)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(b, Size, MADV_HUGEPAGE);
#endif
    return b;
}

void Give(void* block)
{
    if (!block)
        return;
    {
        Waiting& w = Pool();
        const std::lock_guard<std::mutex> hold(w.Lock);
        if (w.Blocks.size() < MostWaiting) {
            w.Blocks.push_back(block);
            return;
        }
    }
    std::free(block);
}

} // namespace LargeBlocks
