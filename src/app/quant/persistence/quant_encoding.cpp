/*
 * Turns a JSON value into canonical bytes, and measures, hashes or checks it by the same rules.
 * The text functions go through CanonicalWriter, which walks the value recursively and sorts map
 * keys on the way out; the digest is taken over its bytes. canonicalSize and checkPersistent are
 * separate walks over the same value types, so a change to the writer's escapes or separators has
 * to be made in the size walk too. All three walks pass numbers through persistentInteger, whose
 * exception is how a value is refused, and all three take a fragment's text unchecked.
 */
#include "app/quant/persistence/quant_encoding.h"

#include "app/quant/persistence/quant_interoperable_integer.h"
#include "app/quant/persistence/quant_key_order.h"
#include "app/quant/persistence/quant_sha256.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavrin {

namespace {

constexpr qint64 kMaxInteroperable = kMaxInteroperableInteger;

[[noreturn]] void failPersistent()
{
    throw FormatException(QStringLiteral("Persistent values must be interoperable JSON without floats"));
}

// The integer of a persistent number; anything else fails.
qint64 persistentInteger(const JsonNumber &number)
{
    // The kind is tested before the value, so a number of decimal kind is refused even when it is
    // whole, such as 1.0.
    if (!number.isInteger())
        failPersistent();
    const std::optional<qint64> value = number.toInt64();
    // An empty optional is caught before it is dereferenced. The bounds are inclusive:
    // 9007199254740991 passes and 9007199254740992 fails, and likewise below zero.
    if (!value || *value > kMaxInteroperable || *value < -kMaxInteroperable)
        failPersistent();
    return *value;
}

// Writes into one growing byte buffer through a raw pointer: the canonical
// text of a whole cash-book state or journal batch is written in one pass.
class CanonicalWriter {
public:
    CanonicalWriter() : out_(256, Qt::Uninitialized), p_(out_.data()), end_(p_ + out_.size()) {}
    // Writes after the bytes of start, in its room when it has some.
    explicit CanonicalWriter(QByteArray &&start) : out_(std::move(start))
    {
        // Taken before the resize, which makes the spare capacity part of the size so that it can
        // be written through p_. With 1000 bytes used and a capacity of 1100, the buffer grows to
        // 1256; with a capacity of 4000 it becomes 4000 without a new allocation.
        const qsizetype used = out_.size();
        out_.resize(std::max<qsizetype>(out_.capacity(), used + 256));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    QByteArray finish()
    {
        // Until here the size of out_ is the room, not the text. The move leaves p_ and end_
        // pointing at a buffer the writer no longer owns, so this must be the last call on it.
        out_.truncate(p_ - out_.data());
        return std::move(out_);
    }

    void write(const JsonValue &value)
    {
        // Canonical text written beforehand goes out as it stands.
        if (const QByteArray *text = value.fragmentText()) {
            put(text->constData(), text->size());
            return;
        }
        switch (value.type()) {
        case JsonValue::Type::Null:
            put("null", 4);
            break;
        case JsonValue::Type::Bool:
            value.asBool() ? put("true", 4) : put("false", 5);
            break;
        case JsonValue::Type::Number:
            writeInteger(persistentInteger(value.asNumber()));
            break;
        case JsonValue::Type::String:
            writeString(value.asString());
            break;
        case JsonValue::Type::Array:
            writeArray(value.asArray());
            break;
        case JsonValue::Type::Object:
            writeObject(value.asObject());
            break;
        }
    }

private:
    // Makes room for count more bytes. Growing may move the buffer, so p_ and end_ are derived
    // again from the offset; a copy of p_ taken earlier would dangle. With 250 of 256 bytes used
    // and 24 wanted, the new size is max(512, 530) = 530.
    void reserve(qsizetype count)
    {
        if (end_ - p_ >= count)
            return;
        const qsizetype used = p_ - out_.data();
        out_.resize(std::max<qsizetype>(2 * out_.size(), used + count + 256));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    void put(const char *text, qsizetype count)
    {
        reserve(count);
        std::memcpy(p_, text, std::size_t(count));
        p_ += count;
    }

    void put(char c)
    {
        reserve(1);
        *p_++ = c;
    }

    void writeInteger(qint64 value)
    {
        // The longest accepted value, -9007199254740991, takes 17 characters, so to_chars cannot
        // run out of room and its error code needs no test.
        reserve(24);
        p_ = std::to_chars(p_, end_, value).ptr;
    }

    void writeString(const QString &text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
        const qsizetype n = text.size();
        // Every unit takes at most six bytes (\u plus four digits).
        reserve(6 * n + 2);
        // The loop writes through this local pointer without room checks, relying on the reserve
        // above. p_ is stale until it is set at the end, so nothing in between may call put or
        // reserve.
        char *p = p_;
        *p++ = '"';
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i];
            if (c >= 0x20 && c <= 0x7e && c != u'"' && c != u'\\') {
                *p++ = static_cast<char>(c);
                continue;
            }
            *p++ = '\\';
            switch (c) {
            case u'"':
                *p++ = '"';
                break;
            case u'\\':
                *p++ = '\\';
                break;
            case u'\b':
                *p++ = 'b';
                break;
            case u'\t':
                *p++ = 't';
                break;
            case u'\n':
                *p++ = 'n';
                break;
            case u'\f':
                *p++ = 'f';
                break;
            case u'\r':
                *p++ = 'r';
                break;
            default:
                *p++ = 'u';
                *p++ = hex[(c >> 12) & 0xf];
                *p++ = hex[(c >> 8) & 0xf];
                *p++ = hex[(c >> 4) & 0xf];
                *p++ = hex[c & 0xf];
                break;
            }
        }
        *p++ = '"';
        p_ = p;
    }

    void writeArray(const JsonArray &array)
    {
        put('[');
        bool first = true;
        for (const JsonValue &element : array) {
            if (!first)
                put(',');
            first = false;
            write(element);
        }
        put(']');
    }

    void writeObject(const JsonObject &object)
    {
        const qsizetype n = object.size();
        if (n == 0) {
            put("{}", 2);
            return;
        }
        // Holds pointers into object, which must stay unchanged while its members are written.
        const QuantSortedMembers members(object);

        put('{');
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0)
                put(',');
            writeString(members[i].key);
            put(':');
            write(members[i].value);
        }
        put('}');
    }

    QByteArray out_;
    // p_ is the next byte to write and end_ is one past the room; both point into out_. The first
    // constructor initialises them from out_, so out_ must stay declared before them.
    char *p_;
    char *end_;
};

// The length of text in the canonical writer's escapes, quotes included.
template <typename Units>
qsizetype canonicalStringSize(const Units &text)
{
    // Most texts are printable ASCII without quotes or backslashes, one
    // byte a unit: counted first in a loop without branches.
    qsizetype special = 0;
    for (const auto unit : text) {
        // Going through the unsigned type keeps a signed byte 0xe9 at 0xe9 instead of widening it
        // to 0xffe9.
        const char16_t c = char16_t(std::make_unsigned_t<std::remove_cv_t<decltype(unit)>>(unit));
        special += (c < 0x20) | (c > 0x7e) | (c == u'"') | (c == u'\\');
    }
    if (special == 0)
        return qsizetype(text.size()) + 2;
    // Starts with the two quotes. The units a, quote, newline and 0x00e9 add 1, 2, 2 and 6, giving
    // 13.
    qsizetype size = 2;
    for (const auto unit : text) {
        const char16_t c = char16_t(std::make_unsigned_t<std::remove_cv_t<decltype(unit)>>(unit));
        if (c >= 0x20 && c <= 0x7e)
            size += c == u'"' || c == u'\\' ? 2 : 1;
        else
            size += c == u'\b' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' ? 2 : 6;
    }
    return size;
}

// Borrows the string's storage without copying, so the view must not outlive the text.
std::u16string_view units(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.constData()), std::size_t(text.size())};
}

qsizetype canonicalSize(const JsonValue &value)
{
    if (const QByteArray *text = value.fragmentText())
        return text->size();
    switch (value.type()) {
    case JsonValue::Type::Null:
        return 4;
    case JsonValue::Type::Bool:
        return value.asBool() ? 4 : 5;
    case JsonValue::Type::Number: {
        char digits[24];
        return std::to_chars(digits, digits + sizeof digits, persistentInteger(value.asNumber())).ptr - digits;
    }
    case JsonValue::Type::String:
        if (const std::optional<QByteArrayView> bytes = value.textBytes())
            return canonicalStringSize(*bytes);
        return canonicalStringSize(units(value.asString()));
    case JsonValue::Type::Array: {
        const JsonArray &array = value.asArray();
        // Brackets plus one comma between neighbours: three elements give 4 before their own
        // sizes. The max keeps an empty array at 2 instead of 1.
        qsizetype size = 2 + std::max<qsizetype>(array.size() - 1, 0);
        for (const JsonValue &element : array)
            size += canonicalSize(element);
        return size;
    }
    case JsonValue::Type::Object: {
        // Key order does not change the length.
        const JsonObject &object = value.asObject();
        // The 1 added for each member is its colon. {"a":1,"b":20} counts 3 for braces and comma,
        // then 5 and 6, which is 14.
        qsizetype size = 2 + std::max<qsizetype>(object.size() - 1, 0);
        for (const JsonMember &member : object)
            size += canonicalStringSize(units(member.key)) + 1 + canonicalSize(member.value);
        return size;
    }
    }
    return 0;
}

// Recurses through arrays and objects looking for numbers, the one kind that can be refused; keys
// and texts of any content pass.
void checkPersistent(const JsonValue &value)
{
    // A canonical fragment was checked as it was written.
    if (value.fragmentText())
        return;
    switch (value.type()) {
    case JsonValue::Type::Number:
        // Called for its exception; the integer itself is not needed.
        persistentInteger(value.asNumber());
        break;
    case JsonValue::Type::Array:
        for (const JsonValue &element : value.asArray())
            checkPersistent(element);
        break;
    case JsonValue::Type::Object:
        for (const JsonMember &member : value.asObject())
            checkPersistent(member.value);
        break;
    default:
        break;
    }
}

} // namespace

QByteArray quantCanonicalUtf8(const JsonValue &value)
{
    CanonicalWriter writer;
    writer.write(value);
    return writer.finish();
}

void quantAppendCanonicalUtf8(QByteArray &out, const JsonValue &value)
{
    // Remembered before out is moved into the writer, since out does not hold its bytes again
    // until finish hands the buffer back.
    const qsizetype used = out.size();
    CanonicalWriter writer(std::move(out));
    try {
        writer.write(value);
    } catch (...) {
        // The buffer comes back with the old bytes and whatever was written before the failure;
        // cutting at used drops that partial text, and the exception goes on unchanged.
        out = writer.finish();
        out.truncate(used);
        throw;
    }
    out = writer.finish();
}

QString quantCanonical(const JsonValue &value)
{
    return QString::fromLatin1(quantCanonicalUtf8(value));
}

qsizetype quantCanonicalSize(const JsonValue &value)
{
    return canonicalSize(value);
}

QString quantSha256(QByteArrayView bytes)
{
    const std::array<char, 64> hex = QuantSha256::hexDigest(bytes);
    // The array has no terminating zero, so the length is passed explicitly.
    return QString::fromLatin1(hex.data(), qsizetype(hex.size()));
}

QString quantDigest(const JsonValue &value)
{
    // Hashing the sorted text makes maps that differ only in insertion order share a digest.
    return quantSha256(quantCanonicalUtf8(value));
}

JsonValue quantJsonClone(const JsonValue &value)
{
    checkPersistent(value);
    // Copies share their storage until one of them changes (copy on
    // write), which gives the independence of a deep copy without copying.
    return value;
}

} // namespace tavrin
