#include "app/utils/json/json_tree.h"

#include "app/utils/json/json_text_block.h"
#include "app/utils/json/json_value.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tavrin {

namespace {

// A frame's document fits its first chunk; a large answer's chunks double
// up to the largest, so that an answer of megabytes takes a few of them.
constexpr std::size_t smallestChunk = 2 * 1024;
constexpr std::size_t largestChunk = 4 * 1024 * 1024;

using TextSlot = std::atomic<const QString *>;

// Made strings share blocks per thread, as the parser's keys do: making
// one costs no allocation of its own.
JsonTextBlock &threadTexts()
{
    static thread_local JsonTextBlock blocks;
    return blocks;
}

} // namespace

struct JsonTree::Chunk {
    Chunk *next;
    std::size_t bytes; // of the room after the header
};

struct JsonTree::Made {
    QString text;
    Made *next;
};

JsonTree *JsonTree::create(qsizetype inputBytes)
{
    // The tree lives at the start of its first chunk: one allocation for a
    // small document.
    const std::size_t room = std::clamp<std::size_t>(std::size_t(inputBytes) * 3, smallestChunk, largestChunk / 4);
    const std::size_t header = (sizeof(Chunk) + sizeof(JsonTree) + 15) & ~std::size_t(15);
    void *memory = ::operator new(header + room);
    auto *chunk = static_cast<Chunk *>(memory);
    chunk->next = nullptr;
    chunk->bytes = room;
    auto *tree = new (static_cast<char *>(memory) + sizeof(Chunk)) JsonTree;
    tree->chunks_ = chunk;
    tree->next_ = static_cast<char *>(memory) + header;
    tree->limit_ = tree->next_ + room;
    tree->nextChunkBytes_ = std::min(room * 2, largestChunk);
    return tree;
}

JsonTree::~JsonTree()
{
    for (QString *key : ownedKeys_)
        key->~QString();
    for (JsonValue *value : ownedValues_)
        value->~JsonValue();
    for (Made *made = made_; made; made = made->next)
        made->text.~QString();
}

void JsonTree::destroy(JsonTree *tree) noexcept
{
    // The first chunk holds the tree itself: it goes last.
    Chunk *chunk = tree->chunks_;
    tree->~JsonTree();
    while (chunk) {
        Chunk *next = chunk->next;
        ::operator delete(chunk);
        chunk = next;
    }
}

void *JsonTree::grow(std::size_t bytes, std::size_t alignment)
{
    const std::size_t header = (sizeof(Chunk) + 15) & ~std::size_t(15);
    const std::size_t room = std::max(nextChunkBytes_, bytes + alignment);
    nextChunkBytes_ = std::min(nextChunkBytes_ * 2, largestChunk);
    void *memory = ::operator new(header + room);
    auto *chunk = static_cast<Chunk *>(memory);
    chunk->bytes = room;
    // After the first, which must stay last for destroy().
    chunk->next = chunks_->next;
    chunks_->next = chunk;
    next_ = static_cast<char *>(memory) + header;
    limit_ = next_ + room;
    return allocate(bytes, alignment);
}

const char *JsonTree::keepText(const char *latin1, qsizetype size)
{
    auto *place = static_cast<char *>(allocate(sizeof(TextSlot) + std::size_t(size), alignof(TextSlot)));
    new (place) TextSlot(nullptr);
    char *bytes = place + sizeof(TextSlot);
    std::memcpy(bytes, latin1, std::size_t(size));
    return bytes;
}

const QString &JsonTree::text(const char *bytes, qsizetype size)
{
    auto *slot = reinterpret_cast<TextSlot *>(const_cast<char *>(bytes) - sizeof(TextSlot));
    if (const QString *made = slot->load(std::memory_order_acquire))
        return *made;
    const std::lock_guard<std::mutex> lock(madeLock_);
    if (const QString *made = slot->load(std::memory_order_relaxed))
        return *made;
    auto *made = new (allocate(sizeof(Made), alignof(Made))) Made{threadTexts().fromLatin1(bytes, size), made_};
    made_ = made;
    slot->store(&made->text, std::memory_order_release);
    return made->text;
}

} // namespace tavrin
