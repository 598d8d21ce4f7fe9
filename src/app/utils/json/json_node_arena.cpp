#include "app/utils/json/json_node_arena.h"

#include <cstdlib>

namespace tavrin {

namespace {

constexpr std::size_t blockBytes = 16 * 1024;
// Room current() leaves for one node: a shared vector's control block
// with its allocator is well below this.
constexpr std::size_t nodeRoom = 128;
// No node is smaller than its count of references.
constexpr std::size_t mostNodes = blockBytes / 16;

} // namespace

class JsonNodeArena::Block {
public:
    // The nodes, and the arena while it fills the block. Every node the
    // block can hold is counted in advance, so that placing one costs no
    // atomic operation; nodes dying meanwhile on other threads only take
    // from the advance, which the arena gives back when it lets go.
    std::atomic<std::size_t> live{1 + mostNodes};
    std::size_t spare = mostNodes; // counted but not placed; the arena's alone
    std::size_t used = 0;
    alignas(std::max_align_t) unsigned char bytes[blockBytes];
};

JsonNodeArena::~JsonNodeArena()
{
    if (block_)
        retire(block_);
}

JsonNodeArena::Block *JsonNodeArena::current()
{
    if (!block_ || blockBytes - block_->used < nodeRoom) {
        if (block_)
            retire(block_);
        block_ = new Block;
    }
    return block_;
}

void *JsonNodeArena::take(Block *block, std::size_t bytes, std::size_t alignment)
{
    const std::size_t start = (block->used + alignment - 1) & ~(alignment - 1);
    if (alignment > alignof(std::max_align_t) || start + bytes > blockBytes)
        return ::operator new(bytes);
    // Only the parsing thread places nodes; others only let them go.
    if (block->spare == 0)
        return ::operator new(bytes);
    block->used = start + bytes;
    --block->spare;
    return block->bytes + start;
}

void JsonNodeArena::give(Block *block, void *node) noexcept
{
    const auto *place = static_cast<unsigned char *>(node);
    if (place < block->bytes || place >= block->bytes + blockBytes) {
        ::operator delete(node);
        return;
    }
    release(block, 1);
}

void JsonNodeArena::release(Block *block, std::size_t count) noexcept
{
    if (block->live.fetch_sub(count, std::memory_order_acq_rel) == count)
        delete block;
}

void JsonNodeArena::retire(Block *block) noexcept
{
    release(block, 1 + block->spare);
}

} // namespace tavrin
