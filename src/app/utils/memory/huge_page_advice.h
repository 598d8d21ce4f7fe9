#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tavrin {

// Asks the system to back a large block that is about to be written for
// the first time with huge pages where it can. Tens of megabytes written
// anew otherwise take a page fault every 4 KB, which costs about a third
// of building a long replay. Only the whole huge pages inside the block are
// advised; elsewhere, and where the system declines, nothing changes.
inline void adviseHugePages(void *data, std::size_t bytes) noexcept
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(hugePage - 1);
    if (end > begin)
        (void)madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Has the system provide the pages of a block about to be written, so
// that several threads can share the cost of a large block's first touch
// before one thread fills it in order. Nothing where the system cannot.
inline void populatePages(void *data, std::size_t bytes) noexcept
{
#if defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t page = 4096;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > begin)
        (void)madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace tavrin
