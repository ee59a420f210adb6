/*
 * Advises only the whole large pages inside a block, rounding its start up and its end down.
 */
#include "core/large_pages.h"

#include <cstdint>

#include <sys/mman.h>

void adviseLargePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
    if (size < largeBlock)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // For example, start 0x300000 and size 5 MiB give first 0x400000 and end 0x800000: two large
    // pages are advised.
    const std::uintptr_t first = (start + largeBlock - 1) & ~(largeBlock - 1);
    const std::uintptr_t end = (start + size) & ~(largeBlock - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}
