#pragma once

#include <cstddef>

// Large blocks of memory are asked to be backed by the system's large pages where it gives them
// only on request. A large page is filled on first touch by one fault instead of 512, and on a
// virtual machine each fault is costly: taking in a 50 MB page spent most of its time in them.
//
// The program's own `operator new` (src/allocation.cpp) does this for every block of at least
// `largeBlock` bytes; buffers that Qt allocates for us (a file read whole) ask for it themselves
// through adviseLargePages() before they are first written.
inline constexpr std::size_t largeBlock = std::size_t(2) << 20;

// Advises the large-page-aligned part of [data, data + size), if any. Only a hint: memory
// works the same without it.
void adviseLargePages(void* data, std::size_t size);
