/*
 * Sets two malloc options where __GLIBC__ is defined; otherwise Apply is empty.
 */
#include "platform/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapSettings {

void Apply()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace HeapSettings
