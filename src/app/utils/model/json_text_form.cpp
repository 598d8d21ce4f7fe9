/*
 * Turns a JSON value into plain text by its type. Strings come back without quotes, so the string
 * "5" and the number 5 give the same text, as do the string "null" and null.
 */
#include "app/utils/model/json_text_form.h"

#include "app/utils/json/json_value.h"

namespace tavrin {

QString jsonTextForm(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        return QStringLiteral("null");
    case JsonValue::Type::Bool:
        return value.asBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Type::Number:
        return value.asNumber().text();
    case JsonValue::Type::String:
        return value.asString();
    case JsonValue::Type::Array:
    case JsonValue::Type::Object:
        break;
    }
    return QString::fromUtf8(Json::compact(value));
}

} // namespace tavrin
