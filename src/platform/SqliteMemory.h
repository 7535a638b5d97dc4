#pragma once

// SQLite's memory. Its page caches (the company file's, and the in-memory TEMP tables of every
// report) take one allocation per page, tens of thousands for a long ledger; from the heap each
// touches fresh memory a small page at a time, a fault each. Allocations of exactly a cached
// page's size are taken from LargeBlocks (huge pages) instead, and their slots used again when
// freed; every other allocation goes to the heap as before.
namespace SqliteMemory {

// Makes SQLite allocate through this module. Called once before SQLite first initialises;
// harmless (and without effect) after.
void Install();

// The allocation size of a cached page of `pageSize` bytes, as SQLite's page cache asks for it.
int PageAllocation(int pageSize);

} // namespace SqliteMemory
