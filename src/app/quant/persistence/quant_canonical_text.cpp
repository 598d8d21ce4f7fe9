/*
 * Decides in one forward pass whether bytes are JSON exactly as the canonical writer writes it: no
 * space between tokens, keys in strictly ascending order, integers as the only numbers and one
 * spelling for each string. CanonicalCheck is a recursive descent parser whose methods share the
 * cursor p_ and leave it just past what they accept. No tree is built; only escaped keys make the
 * check decode text, for ordering. The first false ends the whole check, and the cursor means
 * nothing after it.
 */
#include "app/quant/persistence/quant_canonical_text.h"

#include "app/quant/persistence/quant_interoperable_integer.h"
#include "app/quant/persistence/quant_key_order.h"
#include "app/quant/persistence/quant_plain_text_run.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace tavrin {

namespace {

constexpr quint64 kMaxInteroperable = quint64(kMaxInteroperableInteger);

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1; // upper-case digits are not the writer's
}

// Whether the writer escapes the unit as \u and four digits: every unit
// outside printable ASCII except the five with a short escape.
bool takesUnicodeEscape(int unit)
{
    if (unit >= 0x20 && unit <= 0x7e)
        return false;
    return unit != '\b' && unit != '\t' && unit != '\n' && unit != '\f' && unit != '\r';
}

// A key as it stands between its quotes.
struct RawKey {
    // Points into the checked bytes and is no copy, so it lasts only as long as they do.
    const char *begin = nullptr;
    qsizetype size = 0;
    bool escaped = false;
};

class CanonicalCheck {
public:
    CanonicalCheck(QByteArrayView bytes, int maxDepth)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()), maxDepth_(maxDepth)
    {
    }

    // The end test refuses whatever follows the first value, even a newline.
    bool document() { return value(0) && p_ == end_; }

private:
    bool value(int depth)
    {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            // Depth counts the open containers: with maxDepth 1, [1] passes and [[1]] does not,
            // and with 0 only bare values pass. The limit also bounds the recursion.
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"': {
            bool escaped = false;
            return string(escaped);
        }
        case 't':
            return literal("true", 4);
        case 'f':
            return literal("false", 5);
        case 'n':
            return literal("null", 4);
        default:
            return integer();
        }
    }

    bool literal(const char *text, qsizetype size)
    {
        if (end_ - p_ < size || std::memcmp(p_, text, std::size_t(size)) != 0)
            return false;
        p_ += size;
        return true;
    }

    // -?(0|[1-9][0-9]*) within the interoperable range, and not -0, which
    // the writer writes as 0. What follows (a fraction, an exponent) is
    // left to the container, which accepts only a separator or its end.
    bool integer()
    {
        const bool negative = *p_ == '-';
        if (negative)
            ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9')
            return false;
        if (*p_ == '0') {
            ++p_;
            // A digit after the zero would make it a leading zero, as in 01.
            return !negative && (p_ == end_ || *p_ < '0' || *p_ > '9');
        }
        quint64 magnitude = 0;
        int digits = 0;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            // Stopping at 16 digits keeps magnitude below 10^16, so it cannot overflow before the
            // range test. The sign plays no part in that test: the range reaches equally far both
            // ways.
            if (++digits > 16)
                return false;
            magnitude = magnitude * 10 + quint64(*p_ - '0');
            ++p_;
        }
        return magnitude <= kMaxInteroperable;
    }

    // p_ at the opening quote; escaped tells whether the text holds an
    // escape.
    bool string(bool &escaped)
    {
        ++p_;
        while (p_ < end_) {
            // Whatever stops the run has to be the closing quote or a backslash; another byte
            // there is refused.
            p_ = quantPlainTextRunEnd(p_, end_);
            if (p_ == end_)
                return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c != '\\')
                return false;
            // Set but not cleared here, so the caller has to start it at false.
            escaped = true;
            if (end_ - p_ < 2)
                return false;
            switch (p_[1]) {
            case '"':
            case '\\':
            case 'b':
            case 't':
            case 'n':
            case 'f':
            case 'r':
                p_ += 2;
                break;
            case 'u': {
                if (end_ - p_ < 6)
                    return false;
                int unit = 0;
                for (int i = 2; i < 6; ++i) {
                    const int digit = hexDigit(p_[i]);
                    if (digit < 0)
                        return false;
                    unit = unit * 16 + digit;
                }
                if (!takesUnicodeEscape(unit))
                    return false;
                p_ += 6;
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // The units of a checked key's text.
    static QString decodedKey(const RawKey &key)
    {
        QString text;
        text.reserve(key.size);
        // No bounds are tested, because string() has already accepted these bytes and found a
        // whole escape after each backslash. Each case leaves c on the last byte it used, and the
        // loop's ++c moves past it.
        for (const char *c = key.begin, *end = key.begin + key.size; c < end; ++c) {
            if (*c != '\\') {
                text.append(QLatin1Char(*c));
                continue;
            }
            switch (*++c) {
            case 'b':
                text.append(u'\b');
                break;
            case 't':
                text.append(u'\t');
                break;
            case 'n':
                text.append(u'\n');
                break;
            case 'f':
                text.append(u'\f');
                break;
            case 'r':
                text.append(u'\r');
                break;
            case 'u': {
                char16_t unit = 0;
                for (int i = 1; i <= 4; ++i)
                    unit = char16_t(unit * 16 + hexDigit(c[i]));
                text.append(QChar(unit));
                c += 4;
                break;
            }
            default: // '"' and '\\' stand for themselves
                text.append(QLatin1Char(*c));
                break;
            }
        }
        return text;
    }

    // Whether a sorts strictly before b in the canonical key order. Plain
    // printable ASCII sorts by its bytes; escaped keys are decoded first.
    static bool before(const RawKey &a, const RawKey &b)
    {
        if (!a.escaped && !b.escaped) {
            // Keys are short: a loop here beats a call into the library.
            const qsizetype common = std::min(a.size, b.size);
            for (qsizetype i = 0; i < common; ++i) {
                const auto x = static_cast<unsigned char>(a.begin[i]);
                const auto y = static_cast<unsigned char>(b.begin[i]);
                if (x != y)
                    return x < y;
            }
            // Equal so far: the shorter key comes first, as ab before abc, and two equal keys give
            // false.
            return a.size < b.size;
        }
        // One escaped key is enough to decode both: compared raw, an escape would sort by its
        // backslash instead of by the character it stands for.
        return QuantKeyOrder::compare(decodedKey(a), decodedKey(b)) < 0;
    }

    bool object(int depth)
    {
        if (depth > maxDepth_)
            return false;
        ++p_;
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        RawKey previous;
        for (bool first = true;; first = false) {
            if (p_ == end_ || *p_ != '"')
                return false;
            RawKey key;
            key.begin = p_ + 1;
            if (!string(key.escaped))
                return false;
            // string() has moved p_ past the closing quote, hence the - 1: for the key ab with its
            // opening quote at offset 5, begin is at 6, p_ at 9 and the size is 2.
            key.size = p_ - 1 - key.begin;
            // As the order is strict, this also refuses a repeated key. Comparing with the last
            // key alone is enough, since each earlier one sorts before it.
            if (!first && !before(previous, key))
                return false;
            previous = key;
            if (p_ == end_ || *p_ != ':')
                return false;
            ++p_;
            if (!value(depth))
                return false;
            if (p_ == end_)
                return false;
            const char c = *p_++;
            if (c == '}')
                return true;
            // After a comma the loop asks for another key, so a trailing comma is refused.
            if (c != ',')
                return false;
        }
    }

    bool array(int depth)
    {
        if (depth > maxDepth_)
            return false;
        ++p_;
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            // The order of elements carries meaning, so nothing is compared. A closing bracket
            // right after a comma reaches value(), which refuses it.
            if (!value(depth))
                return false;
            if (p_ == end_)
                return false;
            const char c = *p_++;
            if (c == ']')
                return true;
            if (c != ',')
                return false;
        }
    }

    // Both point into the caller's bytes, which must outlive the object. The pass uses p_ up, so
    // each check needs a new object.
    const char *p_;
    const char *end_;
    int maxDepth_;
};

} // namespace

bool isQuantCanonicalText(QByteArrayView bytes, int maxDepth)
{
    return CanonicalCheck(bytes, maxDepth).document();
}

} // namespace tavrin
