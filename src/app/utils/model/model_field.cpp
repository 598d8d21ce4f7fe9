/*
 * Builds the messages for fields that do not hold what a model expects, and throws them as
 * FormatException. Both the type error and the check of a list's elements describe the value they
 * found through describeJson and throw through throwFieldError.
 */
#include "app/utils/model/model_field.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

// Values come from the network: keep messages short whatever they hold.
QString shortened(const QString &text)
{
    // A text of 40 characters stays whole; one of 41 becomes its first 40 plus "...".
    constexpr qsizetype kShown = 40;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("...");
}

} // namespace

QString describeJson(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        return QStringLiteral("null");
    case JsonValue::Type::Bool:
        return QStringLiteral("bool");
    case JsonValue::Type::Number:
        return QStringLiteral("number ") + shortened(value.asNumber().text());
    case JsonValue::Type::String:
        return QStringLiteral("string \"%1\"").arg(shortened(value.asString()));
    case JsonValue::Type::Array:
        return QStringLiteral("array");
    case JsonValue::Type::Object:
        break;
    }
    return QStringLiteral("object");
}

void throwFieldError(const FieldLookup &field, QStringView expected, const QString &found)
{
    // One arg call fills all three places at once, so a "%1" inside the found text is not taken
    // for a placeholder.
    throw FormatException(QStringLiteral("\"%1\": expected %2, found %3").arg(field.key, expected, found));
}

void throwFieldTypeError(const FieldLookup &field)
{
    throwFieldError(field, field.expected, field.value ? describeJson(*field.value) : QStringLiteral("nothing"));
}

const JsonObject &objectElement(const FieldLookup &field, const JsonArray &array, qsizetype index)
{
    const JsonValue &element = array.at(index);
    // An element 5 at index 2 is reported as found "number 5 at index 2".
    if (!element.isObject())
        throwFieldError(field, field.expected,
                        QStringLiteral("%1 at index %2").arg(describeJson(element)).arg(index));
    return element.asObject();
}

} // namespace tavrin
