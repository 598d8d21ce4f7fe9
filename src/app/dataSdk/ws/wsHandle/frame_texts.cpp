#include "app/dataSdk/ws/wsHandle/frame_texts.h"

#include "app/utils/json/json_plain_bytes.h"
#include "app/utils/json/json_text_block.h"

#include <array>
#include <cstring>

namespace tavrin {

namespace {

bool isDecimalDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

const char *endOfDigits(const char *p, const char *end) noexcept
{
    while (p != end && isDecimalDigit(*p))
        ++p;
    return p;
}

} // namespace

QString recurringFrameText(QByteArrayView bytes)
{
    constexpr std::size_t slotCount = 64;
    constexpr qsizetype longest = 24;
    struct Slot {
        qsizetype size = -1;
        char bytes[longest];
        QString text;
    };
    static thread_local std::array<Slot, slotCount> cache;
    if (bytes.size() > longest)
        return QString::fromLatin1(bytes);
    std::size_t hash = std::size_t(bytes.size());
    for (char c : bytes)
        hash = hash * 31 + uchar(c);
    Slot &slot = cache[hash % slotCount];
    if (slot.size != bytes.size() || !sameJsonBytes(slot.bytes, bytes.data(), bytes.size())) {
        slot.size = bytes.size();
        std::memcpy(slot.bytes, bytes.data(), std::size_t(bytes.size()));
        slot.text = QString::fromLatin1(bytes);
    }
    return slot.text;
}

QString frameText(QByteArrayView bytes)
{
    static thread_local JsonTextBlock blocks;
    return blocks.fromLatin1(bytes.data(), bytes.size());
}

QString plainDecimalFrameText(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    const char *const sign = p;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+'))
        ++p;
    const char *const integral = p;
    const char *const integralEnd = p = endOfDigits(p, end);
    const char *fraction = end;
    if (p != end && *p == '.')
        fraction = ++p;
    p = endOfDigits(p, end);
    // An exponent, or no integral digit to show before the point.
    if (p != end || integral == integralEnd)
        return QString();
    // Leading zeros up to the last integral digit, trailing zeros of the
    // fraction and a point with nothing after it are not written.
    const char *first = integral;
    while (first + 1 < integralEnd && *first == '0')
        ++first;
    const char *last = end;
    while (last > fraction && last[-1] == '0')
        --last;
    if (last == fraction)
        last = integralEnd;
    const bool zero = last == integralEnd && integralEnd - first == 1 && *first == '0';
    if (negative && !zero) {
        // The minus sign has to stand right before the first digit written.
        if (first != integral)
            return QString();
        first = sign;
    }
    return frameText(QByteArrayView(first, last - first));
}

} // namespace tavrin
