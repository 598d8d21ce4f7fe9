#include "app/utils/json/json_text_block.h"

#include <cstring>

namespace tavrin {

namespace {

// About 16 KB: a few allocations for a large answer, and a bounded cost
// for a string kept long after the rest of its block died.
constexpr qsizetype blockUnits = 8 * 1024;

} // namespace

JsonTextBlock::~JsonTextBlock()
{
    release();
}

// Gives back this object's reference and the ones it did not hand out.
void JsonTextBlock::release() noexcept
{
    const int returned = 1 + spareRefs_;
    if (header_ && header_->ref_.fetchAndAddOrdered(-returned) == returned)
        QTypedArrayData<char16_t>::deallocate(header_);
    header_ = nullptr;
    spareRefs_ = 0;
    next_ = nullptr;
    freeUnits_ = 0;
}

// Room for size units and the zero unit that ends every QString's text.
char16_t *JsonTextBlock::place(qsizetype size)
{
    const qsizetype units = size + 1;
    if (freeUnits_ < units) {
        release();
        auto [header, data] = QTypedArrayData<char16_t>::allocate(blockUnits);
        Q_CHECK_PTR(header);
        // Every string of the block is counted in advance, so that handing
        // one out costs no atomic operation; strings dying meanwhile on
        // other threads only take from the advance.
        header->ref_.storeRelaxed(1 + int(blockUnits));
        spareRefs_ = int(blockUnits);
        header_ = header;
        next_ = data;
        freeUnits_ = blockUnits;
    }
    char16_t *text = next_;
    next_ += units;
    freeUnits_ -= units;
    text[size] = 0;
    return text;
}

QString JsonTextBlock::stringAt(char16_t *text, qsizetype size)
{
    --spareRefs_; // a string takes at least two units, so the advance lasts
    return QString(QStringPrivate(header_, text, size));
}

QString JsonTextBlock::fromLatin1(const char *latin1, qsizetype size)
{
    if (size == 0 || size > longestText)
        return QString::fromLatin1(latin1, size);
    char16_t *text = place(size);
    for (qsizetype i = 0; i < size; ++i)
        text[i] = char16_t(uchar(latin1[i]));
    return stringAt(text, size);
}

QString JsonTextBlock::fromUtf16(const char16_t *units, qsizetype size)
{
    if (size == 0 || size > longestText)
        return QString(reinterpret_cast<const QChar *>(units), size);
    char16_t *text = place(size);
    std::memcpy(text, units, std::size_t(size) * sizeof(char16_t));
    return stringAt(text, size);
}

} // namespace tavrin
