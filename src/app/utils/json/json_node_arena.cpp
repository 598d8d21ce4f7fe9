#include "app/utils/json/json_node_arena.h"

#include <cstdlib>

namespace tavrin {

namespace {

constexpr std::size_t blockBytes = 16 * 1024;
// Room current() leaves for one node: a shared vector's control block
// with its allocator is well below this.
constexpr std::size_t nodeRoom = 128;

} // namespace

class JsonNodeArena::Block {
public:
    std::atomic<std::size_t> live{1}; // the nodes, and the arena while it fills the block
    std::size_t used = 0;
    alignas(std::max_align_t) unsigned char bytes[blockBytes];
};

JsonNodeArena::~JsonNodeArena()
{
    if (block_)
        release(block_);
}

JsonNodeArena::Block *JsonNodeArena::current()
{
    if (!block_ || blockBytes - block_->used < nodeRoom) {
        if (block_)
            release(block_);
        block_ = new Block;
    }
    return block_;
}

void *JsonNodeArena::take(Block *block, std::size_t bytes, std::size_t alignment)
{
    const std::size_t start = (block->used + alignment - 1) & ~(alignment - 1);
    if (alignment > alignof(std::max_align_t) || start + bytes > blockBytes)
        return ::operator new(bytes);
    block->used = start + bytes;
    // Only the parsing thread places nodes; others only let them go.
    block->live.fetch_add(1, std::memory_order_relaxed);
    return block->bytes + start;
}

void JsonNodeArena::give(Block *block, void *node) noexcept
{
    const auto *place = static_cast<unsigned char *>(node);
    if (place < block->bytes || place >= block->bytes + blockBytes) {
        ::operator delete(node);
        return;
    }
    release(block);
}

void JsonNodeArena::release(Block *block) noexcept
{
    if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete block;
}

} // namespace tavrin
