/*
 * Compares two JSON values by recursion and stops at the first difference. Types are compared
 * first, so each case may read both sides as the same type.
 */
#include "app/utils/json/json_deep_equal.h"

namespace tavrin {

bool jsonDeepEqual(const JsonValue &a, const JsonValue &b, JsonNumbersEqual numbersEqual)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case JsonValue::Type::Null:
        return true;
    case JsonValue::Type::Bool:
        return a.asBool() == b.asBool();
    case JsonValue::Type::String:
        return a.asString() == b.asString();
    case JsonValue::Type::Number:
        // The caller's rule is handed down unchanged and so holds at every depth.
        return numbersEqual(a.asNumber(), b.asNumber());
    case JsonValue::Type::Array: {
        const JsonArray &x = a.asArray();
        const JsonArray &y = b.asArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!jsonDeepEqual(x.at(i), y.at(i), numbersEqual))
                return false;
        }
        return true;
    }
    case JsonValue::Type::Object: {
        const JsonObject &x = a.asObject();
        const JsonObject &y = b.asObject();
        // With equal sizes and distinct keys, one pass over x is enough: y cannot hold a key that
        // x lacks.
        if (x.size() != y.size())
            return false;
        for (const JsonMember &member : x) {
            // An absent key is not the same as a null value: {"a": null} and {"b": null} differ.
            const JsonValue *other = y.find(member.key);
            if (!other || !jsonDeepEqual(member.value, *other, numbersEqual))
                return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace tavrin
