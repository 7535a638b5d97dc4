#pragma once

// How the C library's allocator keeps memory the program frees.
namespace HeapSettings {

// glibc maps each block above its threshold on its own and returns the heap's free top past
// another; it raises both only after it has freed such blocks. Until then each page a long
// report writes or prints maps, faults in and unmaps its buffers of some megabytes. Both start
// where glibc's own adjustment ends: blocks up to 32 MB come from the heap, and its top goes back
// to the system past 64 MB. Call once, first thing in main().
void Apply();

} // namespace HeapSettings
