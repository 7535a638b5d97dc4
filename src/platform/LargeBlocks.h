#pragma once

#include <cstddef>

// Memory for long listings in blocks of one huge page. Fresh memory costs a fault and the
// zeroing of each page on first touch, more than storing the rows in it, so blocks given back
// wait (a few, up to a bound) for the next listing of the same size to take them again, and
// while fresh blocks are taken a thread of its own touches a few more ahead of them.
namespace LargeBlocks {

constexpr size_t Size = size_t(2) << 20;

// A block of Size bytes, aligned to its size; std::bad_alloc when there is no memory.
void* Take();
// Gives a block back; freed at once when enough wait already.
void Give(void* block);
// The fresh blocks touched ahead that wait now.
size_t ReadyAhead();

} // namespace LargeBlocks
