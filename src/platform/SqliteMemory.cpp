#include "platform/SqliteMemory.h"

#include "platform/LargeBlocks.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TB_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TB_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// Every allocation starts with its size and where it came from, so that a free looks nothing up.
struct Header {
    int32_t Size; // bytes asked for, rounded up to 8
    int32_t Slab; // the page size's slab, -1 for the heap
};
static_assert(sizeof(Header) == 8);

int64_t RoundUp8(int64_t n)
{
    return (n + 7) & ~int64_t(7);
}

// The head of a block of LargeBlocks cut into slots of one size; the slots follow it. Slots are
// handed out from the untouched end first, so a block's memory is touched only as it is used.
struct BlockHead {
    BlockHead* Prev = nullptr; // in its slab's list of blocks with a free slot
    BlockHead* Next = nullptr;
    void* Freed = nullptr; // slots given back, each holding the next
    uint32_t Used = 0;
    uint32_t Untouched = 0; // the first slot never handed out
};
constexpr size_t FirstSlot = (sizeof(BlockHead) + 15) & ~size_t(15);

struct Slab {
    int Request = 0; // what the page cache asks for
    size_t Slot = 0; // the request and its header
    uint32_t Slots = 0; // in one block
    BlockHead* Open = nullptr; // blocks with a free slot
    size_t Blocks = 0;
};

// Page sizes from 512 to 65536 bytes.
constexpr int SmallestPage = 512;
struct Slabs {
    std::mutex Lock;
    std::array<Slab, 8> Sizes;
};

Slabs& All()
{
    // Never destroyed: SQLite may free into it while statics go away.
    static Slabs* slabs = new Slabs;
    return *slabs;
}

int SlabFor(int64_t size)
{
    const Slabs& s = All();
    for (int i = 0; i < int(s.Sizes.size()); ++i)
        if (s.Sizes[size_t(i)].Request == size)
            return i;
    return -1;
}

void Link(Slab& slab, BlockHead* b)
{
    b->Prev = nullptr;
    b->Next = slab.Open;
    if (slab.Open)
        slab.Open->Prev = b;
    slab.Open = b;
}

void Unlink(Slab& slab, BlockHead* b)
{
    if (b->Prev)
        b->Prev->Next = b->Next;
    else
        slab.Open = b->Next;
    if (b->Next)
        b->Next->Prev = b->Prev;
    b->Prev = b->Next = nullptr;
}

void* TakeSlot(Slab& slab)
{
    BlockHead* b = slab.Open;
    if (!b) {
        b = new (LargeBlocks::Take()) BlockHead;
        ++slab.Blocks;
        Link(slab, b);
    }
    void* slot;
    if (b->Freed) {
        slot = b->Freed;
        b->Freed = *static_cast<void**>(slot);
    } else {
        slot = reinterpret_cast<char*>(b) + FirstSlot + size_t(b->Untouched++) * slab.Slot;
    }
    if (++b->Used == slab.Slots)
        Unlink(slab, b);
    return slot;
}

void GiveSlot(Slab& slab, void* slot)
{
    auto* b
        = reinterpret_cast<BlockHead*>(reinterpret_cast<uintptr_t>(slot) & ~uintptr_t(LargeBlocks::Size - 1));
    *static_cast<void**>(slot) = b->Freed;
    b->Freed = slot;
    if (b->Used-- == slab.Slots)
        Link(slab, b);
    // An empty block goes back for listings to use, unless it is the slab's last.
    if (b->Used == 0 && slab.Blocks > 1) {
        Unlink(slab, b);
        --slab.Blocks;
        b->~BlockHead();
        LargeBlocks::Give(b);
    }
}

Header* HeaderOf(void* p)
{
    return static_cast<Header*>(p) - 1;
}

void* Allocate(int n)
{
    const int64_t size = RoundUp8(n);
    if (const int slab = SlabFor(size); slab >= 0) {
        Slabs& s = All();
        void* slot;
        try {
            const std::lock_guard<std::mutex> hold(s.Lock);
            slot = TakeSlot(s.Sizes[size_t(slab)]);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        auto* h = static_cast<Header*>(slot);
        *h = { int32_t(size), slab };
        return h + 1;
    }
    auto* h = static_cast<Header*>(std::malloc(size_t(size) + sizeof(Header)));
    if (!h)
        return nullptr;
    *h = { int32_t(size), -1 };
    return h + 1;
}

void Free(void* p)
{
    if (!p)
        return;
    Header* h = HeaderOf(p);
    if (h->Slab < 0) {
        std::free(h);
        return;
    }
    Slabs& s = All();
    const std::lock_guard<std::mutex> hold(s.Lock);
    GiveSlot(s.Sizes[size_t(h->Slab)], h);
}

void* Reallocate(void* p, int n)
{
    Header* h = HeaderOf(p);
    const int64_t size = RoundUp8(n);
    const int slab = SlabFor(size);
    if (h->Slab >= 0 && h->Slab == slab)
        return p;
    if (h->Slab < 0 && slab < 0) {
        auto* moved = static_cast<Header*>(std::realloc(h, size_t(size) + sizeof(Header)));
        if (!moved)
            return nullptr;
        moved->Size = int32_t(size);
        return moved + 1;
    }
    void* q = Allocate(n);
    if (!q)
        return nullptr;
    std::memcpy(q, p, size_t(std::min<int64_t>(h->Size, size)));
    Free(p);
    return q;
}

int SizeOf(void* p)
{
    return p ? HeaderOf(p)->Size : 0;
}

int RoundUp(int n)
{
    return int(RoundUp8(n));
}

int Init(void*)
{
    return SQLITE_OK;
}

void Shutdown(void*) { }

int PageHeaders()
{
    int bytes = -1;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &bytes) != SQLITE_OK)
        return -1;
    return bytes;
}

} // namespace

namespace SqliteMemory {

int PageAllocation(int pageSize)
{
    static const int headers = PageHeaders();
    return headers < 0 ? -1 : int(RoundUp8(int64_t(pageSize) + headers));
}

void Install()
{
#if TB_ADDRESS_SANITIZER
    // The address sanitizer watches every allocation on the heap.
    return;
#else
    if (PageAllocation(SmallestPage) < 0)
        return;
    Slabs& s = All();
    for (size_t i = 0; i < s.Sizes.size(); ++i) {
        Slab& slab = s.Sizes[i];
        slab.Request = PageAllocation(SmallestPage << i);
        slab.Slot = sizeof(Header) + size_t(slab.Request);
        slab.Slots = uint32_t((LargeBlocks::Size - FirstSlot) / slab.Slot);
    }
    static const sqlite3_mem_methods methods { &Allocate, &Free, &Reallocate, &SizeOf, &RoundUp, &Init,
        &Shutdown, nullptr };
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
#endif
}

} // namespace SqliteMemory
