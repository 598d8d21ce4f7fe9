#pragma once

#include <QtEndian>
#include <QtGlobal>

#include <cstring>

namespace tavrin {

inline quint64 jsonLoad64(const char *p) noexcept
{
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline quint32 jsonLoad32(const char *p) noexcept
{
    quint32 word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// memcmp for the short runs of keys and cached texts, with no call. It
// runs for nearly every string: inlined, its branches on n fold into the
// caller's.
Q_ALWAYS_INLINE bool sameJsonBytes(const char *a, const char *b, qsizetype n) noexcept
{
    if (n >= 8) {
        for (qsizetype i = 0; i + 8 < n; i += 8) {
            if (jsonLoad64(a + i) != jsonLoad64(b + i))
                return false;
        }
        return jsonLoad64(a + n - 8) == jsonLoad64(b + n - 8);
    }
    if (n >= 4)
        return jsonLoad32(a) == jsonLoad32(b) && jsonLoad32(a + n - 4) == jsonLoad32(b + n - 4);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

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
