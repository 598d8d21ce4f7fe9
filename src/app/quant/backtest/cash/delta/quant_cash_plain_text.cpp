/*
 * Reads a canonical text by recursive descent straight into a JsonValue, giving up at the first
 * byte outside the plain subset. readValue chooses by the first character and hands a map to
 * readMap, which calls readValue for each member one level deeper. The reading methods share the
 * cursor p_, which is not put back on a failure, since a false result travels up to read and ends
 * the whole attempt. No whitespace is skipped, so a spaced text is refused.
 */
#include "app/quant/backtest/cash/delta/quant_cash_plain_text.h"

#include <cstring>

namespace tavrin {

namespace {

// The outermost map is at depth 0, so eight maps may be nested and a ninth, at depth 8, is
// refused; this also bounds the recursion.
constexpr int kMaxPlainDepth = 8;

class PlainTextReader {
public:
    PlainTextReader(QByteArrayView text, std::span<const QString *const> keys)
        : p_(text.data()), end_(text.data() + text.size()), keys_(keys)
    {
    }

    std::optional<JsonValue> read()
    {
        JsonValue value;
        if (!readValue(value, 0) || p_ != end_)
            return std::nullopt;
        return value;
    }

private:
    bool readValue(JsonValue &out, int depth)
    {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            return readMap(out, depth);
        case '"': {
            QByteArrayView bytes;
            if (!readText(bytes))
                return false;
            out = QString::fromLatin1(bytes);
            return true;
        }
        case 't':
            return readWord("true", JsonValue(true), out);
        case 'f':
            return readWord("false", JsonValue(false), out);
        case 'n':
            return readWord("null", JsonValue(), out);
        default:
            // A list's bracket comes here too and fails for want of a digit.
            return readInteger(out);
        }
    }

    bool readWord(const char *word, JsonValue value, JsonValue &out)
    {
        const std::size_t size = std::strlen(word);
        if (std::size_t(end_ - p_) < size || std::memcmp(p_, word, size) != 0)
            return false;
        p_ += size;
        out = std::move(value);
        return true;
    }

    // A quoted text of printable ASCII without escapes; bytes is its inside.
    bool readText(QByteArrayView &bytes)
    {
        const char *start = ++p_;
        for (; p_ < end_ && *p_ != '"'; ++p_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c < 0x20 || c > 0x7e || c == '\\')
                return false;
        }
        if (p_ == end_)
            return false;
        bytes = QByteArrayView(start, p_ - start);
        ++p_;
        return true;
    }

    bool readInteger(JsonValue &out)
    {
        const char *start = p_;
        if (*p_ == '-')
            ++p_;
        const char *digits = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
            ++p_;
        // -12 goes on to the conversion, while a lone minus, 1.5 and 1e3 are refused.
        if (p_ == digits || (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')))
            return false;
        std::optional<JsonNumber> number = JsonNumber::fromText(QByteArrayView(start, p_ - start));
        if (!number)
            return false;
        out = std::move(*number);
        return true;
    }

    // Compares lengths first, then unit by byte, which is enough because readText lets through
    // ASCII alone. A match returns a copy of the caller's QString, which shares its data; a key
    // not in the list gets a new string.
    QString keyOf(QByteArrayView bytes) const
    {
        for (const QString *key : keys_) {
            if (key->size() != bytes.size())
                continue;
            const char16_t *units = reinterpret_cast<const char16_t *>(key->constData());
            qsizetype i = 0;
            while (i < bytes.size() && units[i] == char16_t(static_cast<unsigned char>(bytes[i])))
                ++i;
            if (i == bytes.size())
                return *key;
        }
        return QString::fromLatin1(bytes);
    }

    bool readMap(JsonValue &out, int depth)
    {
        if (depth >= kMaxPlainDepth)
            return false;
        ++p_;
        JsonObject map;
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            out = std::move(map);
            return true;
        }
        QByteArrayView last;
        for (;;) {
            QByteArrayView key;
            // Keys must rise strictly by their bytes, so a duplicate is refused just as an
            // unordered key is: after "b", both "a" and "b" fail. The first key has nothing to be
            // compared with. A comma before the closing brace fails here as well, since a quote
            // must follow it.
            if (p_ == end_ || *p_ != '"' || !readText(key) || (!map.isEmpty() && !(last < key)) || p_ == end_
                || *p_ != ':')
                return false;
            ++p_;
            JsonValue value;
            if (!readValue(value, depth + 1))
                return false;
            map.append(keyOf(key), std::move(value));
            last = key;
            if (p_ == end_)
                return false;
            if (*p_ == '}')
                break;
            if (*p_ != ',')
                return false;
            ++p_;
        }
        ++p_;
        out = std::move(map);
        return true;
    }

    const char *p_;
    const char *end_;
    std::span<const QString *const> keys_;
};

} // namespace

std::optional<JsonValue> quantCashReadPlainText(QByteArrayView text, std::span<const QString *const> keys)
{
    return PlainTextReader(text, keys).read();
}

} // namespace tavrin
