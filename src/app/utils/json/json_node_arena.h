#pragma once

#include <QtGlobal>

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

namespace tavrin {

// Storage for the shared nodes of parsed arrays and objects, taken one
// after the other from blocks of a few kilobytes instead of one heap
// allocation each. A block counts the nodes that live in it (atomically:
// a copy of a value may die on any thread) and is freed with the last one,
// so that a node outlives its document and the arena alike.
class JsonNodeArena {
public:
    class Block;

    // The allocator std::allocate_shared places a node with. Copies share
    // the block; the block's count moves with each allocation, not with
    // each copy of the allocator.
    template <typename T>
    class Allocator {
    public:
        using value_type = T;

        explicit Allocator(Block *block) noexcept : block_(block) {}
        template <typename U>
        Allocator(const Allocator<U> &other) noexcept : block_(other.block_) {}

        T *allocate(std::size_t count) { return static_cast<T *>(JsonNodeArena::take(block_, count * sizeof(T), alignof(T))); }
        void deallocate(T *node, std::size_t) noexcept { JsonNodeArena::give(block_, node); }

        template <typename U>
        friend bool operator==(const Allocator &a, const Allocator<U> &b) noexcept { return a.block_ == b.block_; }

    private:
        template <typename U>
        friend class Allocator;
        Block *block_;
    };

    JsonNodeArena() noexcept = default;
    JsonNodeArena(const JsonNodeArena &) = delete;
    JsonNodeArena &operator=(const JsonNodeArena &) = delete;
    ~JsonNodeArena();

    // A shared T built from args in the current block.
    template <typename T, typename... Args>
    std::shared_ptr<T> make(Args &&...args)
    {
        return std::allocate_shared<T>(Allocator<T>(current()), std::forward<Args>(args)...);
    }

private:
    // The block with room for at least one more node.
    Block *current();
    // Memory from block, or from the heap when it is full (a node larger
    // than the room that current() promises).
    static void *take(Block *block, std::size_t bytes, std::size_t alignment);
    static void give(Block *block, void *node) noexcept;
    static void release(Block *block, std::size_t count) noexcept;
    // Lets go of the block the arena filled.
    static void retire(Block *block) noexcept;

    Block *block_ = nullptr; // the block being filled; its advance count is this arena's
};

} // namespace tavrin
