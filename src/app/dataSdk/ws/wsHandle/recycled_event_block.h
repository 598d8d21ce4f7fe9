#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace tavrin {

// The allocator of the market events, which the feed fires by the hundred
// thousand a second: the block of an event that died (with its count of
// references) waits on a short list of its thread for the next event of its
// kind, instead of going back to the heap. The list is plain storage with
// no destructor, so that an event that dies during the process's exit
// still finds it.
template <typename T>
class RecycledEventAllocator {
public:
    using value_type = T;

    RecycledEventAllocator() noexcept = default;
    template <typename U>
    RecycledEventAllocator(const RecycledEventAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        Spares &spares = spareBlocks();
        if (count == 1 && spares.count > 0)
            return static_cast<T *>(spares.blocks[--spares.count]);
        return static_cast<T *>(::operator new(count * sizeof(T)));
    }

    void deallocate(T *block, std::size_t count) noexcept
    {
        Spares &spares = spareBlocks();
        if (count == 1 && spares.count < capacity) {
            spares.blocks[spares.count++] = block;
            return;
        }
        ::operator delete(block);
    }

    friend bool operator==(const RecycledEventAllocator &, const RecycledEventAllocator &) noexcept { return true; }

private:
    // A burst of frames queues this many events before the loop delivers
    // them; more than that go back to the heap.
    static constexpr int capacity = 256;
    struct Spares {
        void *blocks[capacity];
        int count;
    };
    static Spares &spareBlocks() noexcept
    {
        static thread_local constinit Spares spares{};
        return spares;
    }
};

// A shared event of type Event in a recycled block.
template <typename Event, typename... Args>
std::shared_ptr<const Event> makeRecycledEvent(Args &&...args)
{
    return std::allocate_shared<const Event>(RecycledEventAllocator<Event>(), std::forward<Args>(args)...);
}

} // namespace tavrin
