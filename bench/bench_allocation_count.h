#pragma once

// Counts the heap allocations of the benchmark's process (operator new and
// Qt's containers alike: both end in malloc), for the allocations a frame
// beside the frames a second. Include it in one source of a benchmark
// executable only: it puts its own malloc in front of the C library's.

#include <atomic>
#include <cstddef>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
}

namespace tavrin {

inline std::atomic<long long> benchAllocations{0};

inline long long benchAllocationCount()
{
    return benchAllocations.load(std::memory_order_relaxed);
}

} // namespace tavrin

extern "C" {

void *malloc(std::size_t size) noexcept
{
    tavrin::benchAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    tavrin::benchAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void *realloc(void *block, std::size_t size) noexcept
{
    tavrin::benchAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

void *memalign(std::size_t alignment, std::size_t size) noexcept
{
    tavrin::benchAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

void *aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return memalign(alignment, size);
}

int posix_memalign(void **block, std::size_t alignment, std::size_t size) noexcept
{
    *block = memalign(alignment, size);
    return *block ? 0 : 12; // ENOMEM
}

} // extern "C"
