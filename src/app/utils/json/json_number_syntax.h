#pragma once

#include <QtAlgorithms>
#include <QtEndian>
#include <QtGlobal>

namespace tavrin {

// The grammar of a JSON number (RFC 8259), shared by the parser and
// JsonNumber::fromText:  -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?
struct JsonNumberSyntax {
    enum class Fault { None, MissingDigit, LeadingZero, MissingFractionDigit, MissingExponentDigit };

    // Reads the longest number at the start of [p, end). On success, stop
    // is the first character after it; on a fault, the offending position.
    static JsonNumberSyntax scan(const char *p, const char *end) noexcept
    {
        JsonNumberSyntax result;
        if (p != end && *p == '-')
            ++p;
        if (p == end || !isDigit(*p))
            return result.failed(Fault::MissingDigit, p);
        if (*p == '0') {
            if (p + 1 != end && isDigit(p[1]))
                return result.failed(Fault::LeadingZero, p);
            ++p;
        } else {
            p = skipDigits(p, end);
        }
        if (p != end && *p == '.') {
            result.integer = false;
            ++p;
            if (p == end || !isDigit(*p))
                return result.failed(Fault::MissingFractionDigit, p);
            p = skipDigits(p, end);
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            result.integer = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-'))
                ++p;
            if (p == end || !isDigit(*p))
                return result.failed(Fault::MissingExponentDigit, p);
            p = skipDigits(p, end);
        }
        result.stop = p;
        return result;
    }

    const char *stop = nullptr;
    bool integer = true;
    Fault fault = Fault::None;

private:
    static bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
    // Eight bytes at a time while they last: a byte b is flagged when
    // b - '0' borrows (b < '0') or b + 0x46 carries into the high bit
    // (b > '9'). A borrow or carry starts only at a flagged byte, so the
    // lowest flag is exact; higher ones may be false alarms.
    static const char *skipDigits(const char *p, const char *end) noexcept
    {
        constexpr quint64 ones = 0x0101010101010101ull;
        while (end - p >= 8) {
            const quint64 word = qFromLittleEndian<quint64>(p);
            const quint64 other = ((word - ones * '0') | (word + ones * 0x46)) & (ones * 0x80);
            if (other)
                return p + qCountTrailingZeroBits(other) / 8;
            p += 8;
        }
        while (p != end && isDigit(*p))
            ++p;
        return p;
    }
    JsonNumberSyntax failed(Fault why, const char *at) noexcept
    {
        fault = why;
        stop = at;
        return *this;
    }
};

} // namespace tavrin
