#pragma once

#include <QtEndian>
#include <QtGlobal>

namespace tavrin {

// The high bit of each of the eight bytes (first byte lowest) that is a
// quotation mark, a backslash, a control character or non-ASCII: the bytes
// that end a plain run of string text. Bits above the lowest one may be
// false alarms (a borrow runs on past a byte that matches); the lowest one
// never is.
inline quint64 jsonSpecialBytes(quint64 word) noexcept
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    const quint64 quote = word ^ (ones * '"');
    const quint64 backslash = word ^ (ones * '\\');
    const quint64 zeroQuote = (quote - ones) & ~quote;
    const quint64 zeroBackslash = (backslash - ones) & ~backslash;
    const quint64 control = (word - ones * 0x20) & ~word;
    return (zeroQuote | zeroBackslash | control | word) & highs;
}

// Whether a string byte needs no decoding: printable ASCII other than the
// quotation mark and the backslash.
inline bool isPlainJsonStringByte(char c) noexcept
{
    return c != '"' && c != '\\' && uchar(c) >= 0x20 && uchar(c) < 0x80;
}

// The first byte of [p, end) that is not plain string text, or end.
inline const char *endOfPlainJsonText(const char *p, const char *end) noexcept
{
    while (end - p >= 8) {
        if (const quint64 special = jsonSpecialBytes(qFromLittleEndian<quint64>(p)))
            return p + qCountTrailingZeroBits(special) / 8;
        p += 8;
    }
    while (p != end && isPlainJsonStringByte(*p))
        ++p;
    return p;
}

// JSON's white space, as the parser skips it.
inline bool isJsonSpace(char c) noexcept
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

} // namespace tavrin
