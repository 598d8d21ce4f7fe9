#include "app/utils/model/model_reader.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/model/utc_str_to_epoch_ms.h"

#include <cstring>

namespace tavrin {

namespace {

QString readText(const JsonValue &value, const FieldLookup &)
{
    return jsonTextForm(value);
}

qint64 readInteger(const JsonValue &value, const FieldLookup &field)
{
    if (!value.isNumber())
        throwFieldTypeError(field);
    const JsonNumber &number = value.asNumber();
    if (auto integer = number.toInt64())
        return *integer;
    // A fraction, an exponent or more than 64 bits: truncate exactly.
    std::optional<qint64> truncated;
    try {
        truncated = Decimal::fromJsonNumber(number).truncatedToInt64();
    } catch (const FormatException &) {
        // an exponent too large to expand is out of range as well
    }
    if (!truncated)
        throwFieldError(field, field.expected, describeJson(value) + QStringLiteral(" (out of range)"));
    return *truncated;
}

double readReal(const JsonValue &value, const FieldLookup &field)
{
    if (!value.isNumber())
        throwFieldTypeError(field);
    return value.asNumber().toDouble();
}

Decimal readDecimal(const JsonValue &value, const FieldLookup &field)
{
    try {
        if (value.isNumber())
            return Decimal::fromJsonNumber(value.asNumber());
        // A string is its own text form: read in place, not copied.
        if (value.isString())
            return Decimal::parse(QStringView(value.asString()));
        return Decimal::parse(jsonTextForm(value));
    } catch (const FormatException &) {
        throwFieldTypeError(field);
    }
}

QDateTime readTime(const JsonValue &value, const FieldLookup &field)
{
    return utcStrToLocal(jsonTextForm(value), *field.now);
}

qint64 readInstant(const JsonValue &value, const FieldLookup &field)
{
    return instantOfValue(value, *field.now);
}

// Compares the units in place: QString::utf16() would copy a text that
// does not own its buffer.
bool sameKey(const QString &candidate, QStringView key) noexcept
{
    return candidate.size() == key.size() &&
        std::memcmp(candidate.constData(), key.data(), std::size_t(key.size()) * sizeof(QChar)) == 0;
}

bool readBoolean(const JsonValue &value, const FieldLookup &field)
{
    if (!value.isBool())
        throwFieldTypeError(field);
    return value.asBool();
}

QList<qint64> readIntegerList(const JsonValue &value, const FieldLookup &field)
{
    if (!value.isArray())
        throwFieldTypeError(field);
    const JsonArray &array = value.asArray();
    QList<qint64> integers;
    integers.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const JsonValue &element = array.at(i);
        std::optional<qint64> integer = element.isNumber() ? element.asNumber().toInt64() : std::nullopt;
        if (!integer)
            throwFieldError(field, field.expected,
                            QStringLiteral("%1 at index %2").arg(describeJson(element)).arg(i));
        integers.append(*integer);
    }
    return integers;
}

QList<JsonObject> readMapList(const JsonValue &value, const FieldLookup &field)
{
    if (!value.isArray())
        throwFieldTypeError(field);
    const JsonArray &array = value.asArray();
    QList<JsonObject> maps;
    maps.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        maps.append(objectElement(field, array, i));
    return maps;
}

JsonObject readMap(const JsonValue &value, const FieldLookup &field)
{
    if (!value.isObject())
        throwFieldTypeError(field);
    return value.asObject();
}

JsonValue readAny(const JsonValue &value, const FieldLookup &)
{
    return value;
}

} // namespace

QStringList readTextList(const JsonValue &value, const FieldLookup &field)
{
    if (!value.isArray())
        throwFieldTypeError(field);
    QStringList texts;
    texts.reserve(value.asArray().size());
    for (const JsonValue &element : value.asArray())
        texts.append(jsonTextForm(element));
    return texts;
}

ModelReader::ModelReader(JsonObject json, NowSource now) : json_(std::move(json)), now_(std::move(now)) {}

const JsonValue *ModelReader::find(QStringView key) const
{
    const qsizetype size = json_.size();
    if (size == 0)
        return nullptr;
    const JsonMember *members = &*json_.begin();
    const qsizetype start = next_ < size ? next_ : 0;
    for (qsizetype i = start, seen = 0; seen < size; ++seen, i = i + 1 == size ? 0 : i + 1) {
        if (sameKey(members[i].key, key)) {
            next_ = i + 1;
            return &members[i].value;
        }
    }
    return nullptr;
}

FieldLookup ModelReader::lookup(QStringView key, Aliases also, QStringView expected) const
{
    FieldLookup field{.key = key, .expected = expected, .now = &now_};
    auto probe = [&](QStringView name) {
        const JsonValue *value = find(name);
        if (!value)
            return false;
        field.present = true;
        if (value->isNull())
            return false;
        field.value = value;
        return true;
    };
    if (!probe(key)) {
        for (QStringView alias : also) {
            if (probe(alias))
                break;
        }
    }
    return field;
}

ModelField<QString> ModelReader::text(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"text"), &readText};
}

ModelField<qint64> ModelReader::integer(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"int"), &readInteger};
}

ModelField<double> ModelReader::real(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"real"), &readReal};
}

ModelField<Decimal> ModelReader::decimal(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"decimal"), &readDecimal};
}

ModelField<QDateTime> ModelReader::time(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"time"), &readTime};
}

ModelField<qint64> ModelReader::instant(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"time"), &readInstant};
}

qint64 ModelReader::instantOrNow(QStringView key, Aliases also) const
{
    if (std::optional<qint64> time = instant(key, also))
        return *time;
    return utcStrToEpochMs(QStringView(), now_);
}

ModelField<bool> ModelReader::boolean(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"bool"), &readBoolean};
}

ModelField<QStringList> ModelReader::textList(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"list"), &readTextList};
}

ModelField<QList<qint64>> ModelReader::integerList(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"list of int"), &readIntegerList};
}

ModelField<QList<JsonObject>> ModelReader::mapList(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"list of objects"), &readMapList};
}

ModelField<JsonObject> ModelReader::map(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"object"), &readMap};
}

ModelField<JsonValue> ModelReader::any(QStringView key, Aliases also) const
{
    return {lookup(key, also, u"any"), &readAny};
}

} // namespace tavrin
