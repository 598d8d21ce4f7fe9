#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tavrin {

namespace memory_advice {

// Gives advice on the whole pages of size pageSize inside a block.
inline void adviseWholePages([[maybe_unused]] void *data, [[maybe_unused]] std::size_t bytes,
                             [[maybe_unused]] std::uintptr_t pageSize, [[maybe_unused]] int advice) noexcept
{
#if defined(__linux__)
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(pageSize - 1);
    if (end > begin)
        (void)madvise(reinterpret_cast<void *>(begin), end - begin, advice);
#endif
}

} // namespace memory_advice

// Asks the system to back a large block that is about to be written for
// the first time with huge pages where it can. Tens of megabytes written
// anew otherwise take a page fault every 4 KB, which costs about a third
// of building a long replay. Only the whole huge pages inside the block are
// advised; elsewhere, and where the system declines, nothing changes.
inline void adviseHugePages(void *data, std::size_t bytes) noexcept
{
#if defined(MADV_HUGEPAGE)
    memory_advice::adviseWholePages(data, bytes, std::uintptr_t(2) << 20, MADV_HUGEPAGE);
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
    memory_advice::adviseWholePages(data, bytes, 4096, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace tavrin
