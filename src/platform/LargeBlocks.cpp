#include "platform/LargeBlocks.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A ledger of a busy year's cash account fills some ten blocks; twice that waits at most.
constexpr size_t MostWaiting = 16;
// Fresh blocks made ready ahead of a listing that is growing.
constexpr size_t Ahead = 8;

struct Waiting {
    std::mutex Lock;
    std::condition_variable Wanted;
    std::vector<void*> Blocks; // given back
    std::vector<void*> Ready; // fresh, touched already
    bool Preparing = false; // the thread that makes blocks ready runs
};

// Never destroyed: the thread that makes blocks ready may outlive the statics.
Waiting& Pool()
{
    static Waiting* w = new Waiting;
    return *w;
}

// Fresh memory for a block, asked to lie on one huge page: aligned to its size, so that one
// fault maps the whole block. Mapped on its own rather than from the allocator, whose arenas
// (one for each thread that allocates) would keep blocks freed on another thread than the one
// that made them.
void* Fresh()
{
#ifdef __linux__
    const size_t span = 2 * LargeBlocks::Size;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + LargeBlocks::Size - 1) & ~uintptr_t(LargeBlocks::Size - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const uintptr_t end = aligned + LargeBlocks::Size; end < start + span)
        munmap(reinterpret_cast<void*>(end), start + span - end);
    void* b = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(b, LargeBlocks::Size, MADV_HUGEPAGE);
#endif
    return b;
#else
    void* b = std::aligned_alloc(LargeBlocks::Size, LargeBlocks::Size);
    if (!b)
        throw std::bad_alloc();
    return b;
#endif
}

void Release(void* block)
{
#ifdef __linux__
    munmap(block, LargeBlocks::Size);
#else
    std::free(block);
#endif
}

// Keeps a few fresh blocks touched ahead while blocks are taken faster than they come back. A
// fault and the zeroing of new memory cost more than filling it (most on a virtual machine,
// where the host backs the page on first touch too), so that work runs beside the listing's.
void MakeReady(Waiting& w)
{
    std::unique_lock<std::mutex> hold(w.Lock);
    for (;;) {
        w.Wanted.wait(hold, [&w] { return w.Ready.size() < Ahead && w.Blocks.empty(); });
        hold.unlock();
        void* b = nullptr;
        try {
            b = Fresh();
            // Written rather than read: a read maps the shared zero page and leaves the fault.
            for (size_t at = 0; at < LargeBlocks::Size; at += 4096)
                static_cast<volatile char*>(b)[at] = 0;
        } catch (const std::bad_alloc&) {
        }
        hold.lock();
        if (!b) {
            w.Preparing = false;
            return;
        }
        w.Ready.push_back(b);
    }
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
        // Taking fresh memory: more is likely wanted soon.
        if (!w.Preparing) {
            try {
                std::thread(MakeReady, std::ref(w)).detach();
                w.Preparing = true;
            } catch (const std::system_error&) {
            }
        }
        w.Wanted.notify_one();
        if (!w.Ready.empty()) {
            void* b = w.Ready.back();
            w.Ready.pop_back();
            return b;
        }
    }
    return Fresh();
}

size_t ReadyAhead()
{
    Waiting& w = Pool();
    const std::lock_guard<std::mutex> hold(w.Lock);
    return w.Ready.size();
}

void Give(void* block)
{
    if (!block)
        return;
    {
        Waiting& w = Pool();
        const std::lock_guard<std::mutex> hold(w.Lock);
        if (w.Blocks.size() + w.Ready.size() < MostWaiting) {
            w.Blocks.push_back(block);
            return;
        }
    }
    Release(block);
}

} // namespace LargeBlocks
