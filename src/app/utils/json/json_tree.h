#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <cstddef>
#include <mutex>
#include <vector>

namespace tavrin {

class JsonValue;
class JsonTextView;

// The memory of one parsed document: its containers' elements and members
// and its plain texts, placed one after the other in a few large chunks and
// freed together when the last handle into the document lets go, without a
// destructor per value. Texts stay UTF-8 bytes until someone asks for one
// as a QString; that string is made once, on any thread, and lives with the
// document (its copies outlive it). The few values that own memory of
// their own (a key that is not pooled, a number of more than 21
// characters, a text with escapes) are listed and destroyed with the
// document.
class JsonTree {
public:
    // An empty document whose first chunk suits a text of inputBytes.
    static JsonTree *create(qsizetype inputBytes);

    JsonTree(const JsonTree &) = delete;
    JsonTree &operator=(const JsonTree &) = delete;

    void ref() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void deref() noexcept
    {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            destroy(this);
    }

    // Room for bytes at alignment (at most 16). Only the parsing thread
    // places memory, and only while it builds the document.
    void *allocate(std::size_t bytes, std::size_t alignment)
    {
        char *start = reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(next_) + alignment - 1) & ~(alignment - 1));
        if (start + bytes > limit_)
            return grow(bytes, alignment);
        next_ = start + bytes;
        return start;
    }
    // A copy of the plain ASCII text in the document, with the slot that
    // keeps its QString once it is made.
    const char *keepText(const char *latin1, qsizetype size);

    // The text's QString, made on first use.
    const QString &text(const char *bytes, qsizetype size);

    // Destroyed with the document.
    void own(QString *key) { ownedKeys_.push_back(key); }
    void own(JsonValue *value) { ownedValues_.push_back(value); }

private:
    struct Chunk;
    JsonTree() = default;
    ~JsonTree();
    static void destroy(JsonTree *tree) noexcept;
    void *grow(std::size_t bytes, std::size_t alignment);

    std::atomic<qsizetype> refs_{1};
    Chunk *chunks_ = nullptr;
    char *next_ = nullptr;
    char *limit_ = nullptr;
    std::size_t nextChunkBytes_ = 0;
    std::vector<QString *> ownedKeys_;
    std::vector<JsonValue *> ownedValues_;
    // The strings made from texts, placed in the chunks under the lock (two
    // threads may ask for one text at once; the build is over by then).
    struct Made;
    std::mutex madeLock_;
    Made *made_ = nullptr;
};

} // namespace tavrin
