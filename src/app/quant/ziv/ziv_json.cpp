#include "app/quant/ziv/ziv_json.h"

#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

// UTF-8 length of UTF-16 text; a lone surrogate counts as the three bytes
// of its replacement character, as an encoder writes it.
qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// Bounds the nesting before the recursive reader sees the text.
void checkNesting(QStringView text)
{
    bool inString = false;
    bool escaped = false;
    int depth = 0;
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == u'\\')
                escaped = true;
            else if (c == u'"')
                inString = false;
        } else if (c == u'"') {
            inString = true;
        } else if (c == u'{' || c == u'[') {
            if (++depth > kZivJsonMaxDepth)
                throw StateError(QStringLiteral("JSON 嵌套过深"));
        } else if (c == u'}' || c == u']') {
            if (--depth < 0)
                throw StateError(QStringLiteral("JSON 结构错误"));
        }
    }
}

// What the canonical writer would refuse in a strictly decoded value (whose
// numbers are all integers): an integer beyond 2^53 - 1 either way. A walk,
// not the writing of the canonical text, which for a report of tens of
// megabytes cost as much as decoding it.
void checkInteroperable(const JsonValue &value)
{
    constexpr qint64 limit = (qint64(1) << 53) - 1;
    switch (value.type()) {
    case JsonValue::Type::Number: {
        const std::optional<qint64> integer = value.asNumber().toInt64();
        if (!value.asNumber().isInteger() || !integer || *integer > limit || *integer < -limit)
            throw FormatException(QStringLiteral("Persistent values must be interoperable JSON without floats"));
        break;
    }
    case JsonValue::Type::Array:
        for (const JsonValue &item : value.asArray())
            checkInteroperable(item);
        break;
    case JsonValue::Type::Object:
        for (const JsonMember &member : value.asObject())
            checkInteroperable(member.value);
        break;
    default:
        break;
    }
}

} // namespace

JsonObject zivJson(QStringView text, qsizetype max)
{
    if (utf8Length(text) > max)
        throw StateError(QStringLiteral("记录超出大小限制"));
    checkNesting(text);
    const JsonValue value = decodeQuantJson(text);
    if (!value.isObject())
        throw StateError(QStringLiteral("需要 JSON 对象"));
    // A value the canonical writer refuses (an integer beyond 2^53 - 1)
    // fails here as it would there.
    checkInteroperable(value);
    return value.asObject();
}

JsonObject zivCopy(const JsonValue &value)
{
    return zivJson(QString::fromUtf8(Json::compact(value)));
}

} // namespace tavrin
