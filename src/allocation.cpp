#include "core/large_pages.h"

#include <cstdlib>
#include <new>

// The program's own replaceable allocation functions: the standard library's malloc and free,
// with the large-page advice for large blocks (the text control's buffers and line tables are
// allocated here). The array and nothrow forms go through these. Linked into every program
// that holds a text control, never into a library, so there is one of each.
void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    adviseLargePages(block, size);
    return block;
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
