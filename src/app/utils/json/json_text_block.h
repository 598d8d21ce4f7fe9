#pragma once

#include <QString>

namespace tavrin {

// Texts of parsed documents written one after the other into shared
// blocks, so that a distinct string costs no allocation of its own. Each
// string holds a reference on its block (Qt's own atomic count), so it
// stays valid after its document is gone and on any thread; the block is
// freed with its last string. A string that is changed while it shares
// its block copies first, like any shared QString.
class JsonTextBlock {
public:
    JsonTextBlock() noexcept = default;
    JsonTextBlock(const JsonTextBlock &) = delete;
    JsonTextBlock &operator=(const JsonTextBlock &) = delete;
    ~JsonTextBlock();

    // Texts longer than this are allocated on their own, so that a kept
    // short string never holds more than one block's worth of memory.
    static constexpr qsizetype longestText = 1024;

    // The Latin-1 text as a string in the current block.
    QString fromLatin1(const char *latin1, qsizetype size);
    // The same for UTF-16 units.
    QString fromUtf16(const char16_t *units, qsizetype size);

private:
    char16_t *place(qsizetype size);
    QString stringAt(char16_t *text, qsizetype size);
    void release() noexcept;

    QTypedArrayData<char16_t> *header_ = nullptr; // one reference is this object's
    char16_t *next_ = nullptr;
    qsizetype freeUnits_ = 0;
    int spareRefs_ = 0; // counted on the block, not yet handed out
};

} // namespace tavrin
