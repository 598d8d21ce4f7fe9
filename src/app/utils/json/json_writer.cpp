/*
 * Turns a JsonValue tree into UTF-8 JSON text at the end of a byte array. The functions in Json
 * start write at depth 0 on a short-lived JsonWriter, and write calls itself for nested elements
 * and member values. Output goes through room, which makes space; the caller then fills the bytes
 * and advances size_, the length of the text so far. Until the writer is destroyed the array may
 * be longer than the text, so it must not be read before then.
 */
#include "app/utils/json/json_writer.h"
#include "app/utils/json/json_pretty_append.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace tavrin {

namespace {

// For each ASCII character: 0 when written as it is, else the letter of
// its escape ('u' for \u00xx).
constexpr std::array<char, 128> escapes = [] {
    std::array<char, 128> table{};
    for (int c = 0; c < 0x20; ++c)
        table[std::size_t(c)] = 'u';
    table['\b'] = 'b';
    table['\t'] = 't';
    table['\n'] = 'n';
    table['\f'] = 'f';
    table['\r'] = 'r';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

constexpr char hexDigits[] = "0123456789abcdef";

// Units written in one go: the room for them is reserved at once (at most
// six bytes a unit).
constexpr qsizetype stringChunk = 4096;

} // namespace

// Writes values into a byte array through a raw cursor: the array grows by
// doubling and is cut to its length when the writer is done.
class JsonWriter {
public:
    JsonWriter(QByteArray &out, bool pretty) : out_(out), size_(out.size()), pretty_(pretty) {}
    ~JsonWriter() { out_.resize(size_); }
    JsonWriter(const JsonWriter &) = delete;
    JsonWriter &operator=(const JsonWriter &) = delete;

    void write(const JsonValue &value, int depth);

private:
    // Makes space for bytes more and returns where they go, without advancing size_. The pointer
    // holds only until the next call, which may move the array.
    char *room(qsizetype bytes);
    void put(const char *text, qsizetype size)
    {
        std::memcpy(room(size), text, std::size_t(size));
        size_ += size;
    }
    void put(char c)
    {
        *room(1) = c;
        ++size_;
    }
    void newline(int depth);
    void writeNumber(const JsonNumber &number);
    void writeString(QStringView text);

    QByteArray &out_;
    qsizetype size_;
    const bool pretty_;
};

char *JsonWriter::room(qsizetype bytes)
{
    if (size_ + bytes > out_.size()) {
        // With 250 bytes used and an array of 256, asking for 10 gives 512; if the capacity is
        // 300, the target drops to 300 and the array need not move.
        qsizetype target = std::max<qsizetype>({size_ + bytes, out_.size() * 2, 256});
        // Room the caller reserved is used up before the array moves.
        if (size_ + bytes <= out_.capacity())
            target = std::min(target, out_.capacity());
        out_.resize(target);
    }
    return out_.data() + size_;
}

void JsonWriter::newline(int depth)
{
    char *d = room(1 + 2 * qsizetype(depth));
    *d = '\n';
    std::memset(d + 1, ' ', std::size_t(2 * depth));
    size_ += 1 + 2 * depth;
}

// depth is the nesting level of value itself: children are indented one level deeper, and the
// closing bracket returns to depth.
void JsonWriter::write(const JsonValue &value, int depth)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        put("null", 4);
        break;
    case JsonValue::Type::Bool:
        if (value.asBool())
            put("true", 4);
        else
            put("false", 5);
        break;
    case JsonValue::Type::Number:
        writeNumber(value.asNumber());
        break;
    case JsonValue::Type::String:
        if (const std::optional<QByteArrayView> bytes = value.textBytes()) {
            // A parsed plain text needs no escape: its bytes go as they are.
            char *d = room(bytes->size() + 2);
            *d = '"';
            std::memcpy(d + 1, bytes->data(), std::size_t(bytes->size()));
            d[bytes->size() + 1] = '"';
            size_ += bytes->size() + 2;
        } else {
            writeString(value.asString());
        }
        break;
    case JsonValue::Type::Array: {
        const JsonArray &array = value.asArray();
        if (array.isEmpty()) {
            put("[]", 2);
            break;
        }
        put('[');
        bool first = true;
        for (const JsonValue &element : array) {
            if (!first)
                put(',');
            first = false;
            if (pretty_)
                newline(depth + 1);
            write(element, depth + 1);
        }
        if (pretty_)
            newline(depth);
        put(']');
        break;
    }
    case JsonValue::Type::Object: {
        const JsonObject &object = value.asObject();
        if (object.isEmpty()) {
            put("{}", 2);
            break;
        }
        put('{');
        bool first = true;
        for (const JsonMember &member : object) {
            if (!first)
                put(',');
            first = false;
            if (pretty_)
                newline(depth + 1);
            // Keys take the escaping path every time, unlike string values, which may be copied as
            // bytes.
            writeString(member.key);
            if (pretty_)
                put(": ", 2);
            else
                put(':');
            write(member.value, depth + 1);
        }
        if (pretty_)
            newline(depth);
        put('}');
        break;
    }
    }
}

void JsonWriter::writeNumber(const JsonNumber &number)
{
    // Must outlive the put below, since text may point into it.
    char buffer[24];
    const QByteArrayView text = number.view(buffer);
    put(text.data(), text.size());
}

void JsonWriter::writeString(QStringView text)
{
    const char16_t *s = text.utf16();
    const char16_t *const end = s + text.size();
    put('"');
    while (s != end) {
        const qsizetype units = std::min<qsizetype>(end - s, stringChunk);
        const char16_t *const chunkEnd = s + units;
        // A surrogate pair may reach one unit past the chunk.
        char *const start = room(6 * units + 6);
        char *d = start;
        while (s != chunkEnd) {
            const char16_t u = *s++;
            // The branches follow the UTF-8 length: one byte below 0x80 unless escaped, two below
            // 0x800 (0xE9 becomes C3 A9), three for the other units outside the surrogate range,
            // four for a surrogate pair.
            if (u < 0x80) {
                const char escape = escapes[u];
                if (escape == 0) {
                    *d++ = char(u);
                } else if (escape != 'u') {
                    *d++ = '\\';
                    *d++ = escape;
                } else {
                    std::memcpy(d, "\\u00", 4);
                    d[4] = hexDigits[u >> 4];
                    d[5] = hexDigits[u & 0xF];
                    d += 6;
                }
            } else if (u < 0x800) {
                *d++ = char(0xC0 | (u >> 6));
                *d++ = char(0x80 | (u & 0x3F));
            } else if (u < 0xD800 || u > 0xDFFF) {
                *d++ = char(0xE0 | (u >> 12));
                *d++ = char(0x80 | ((u >> 6) & 0x3F));
                *d++ = char(0x80 | (u & 0x3F));
            } else if (u < 0xDC00 && s != end && *s >= 0xDC00 && *s <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98
                // 80.
                const char32_t code = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(*s++) - 0xDC00);
                *d++ = char(0xF0 | (code >> 18));
                *d++ = char(0x80 | ((code >> 12) & 0x3F));
                *d++ = char(0x80 | ((code >> 6) & 0x3F));
                *d++ = char(0x80 | (code & 0x3F));
                // The pair took a unit from beyond the chunk, so s has passed chunkEnd and the
                // loop condition would not stop it; the next chunk starts after the pair.
                if (s > chunkEnd)
                    break;
            } else {
                // A lone surrogate: escaped, so that no data is lost.
                std::memcpy(d, "\\ud", 3);
                d[3] = hexDigits[(u >> 8) & 0xF];
                d[4] = hexDigits[(u >> 4) & 0xF];
                d[5] = hexDigits[u & 0xF];
                d += 6;
            }
        }
        // Advanced once per chunk, before the next call to room, which computes its position from
        // size_.
        size_ += d - start;
    }
    put('"');
}

namespace Json {

QByteArray compact(const JsonValue &value)
{
    QByteArray out;
    appendCompact(out, value);
    return out;
}

QByteArray pretty(const JsonValue &value)
{
    QByteArray out;
    // The temporary writer is destroyed at the end of this statement, so out has its final length
    // before it is returned.
    JsonWriter(out, true).write(value, 0);
    return out;
}

void appendCompact(QByteArray &out, const JsonValue &value)
{
    JsonWriter(out, false).write(value, 0);
}

void appendPretty(QByteArray &out, const JsonValue &value)
{
    JsonWriter(out, true).write(value, 0);
}

} // namespace Json

} // namespace tavrin
