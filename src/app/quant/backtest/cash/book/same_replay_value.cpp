#include "app/quant/backtest/cash/book/same_replay_value.h"

namespace tavrin {

namespace {

constexpr qint64 kMaxInteroperable = 9007199254740991; // 2^53 - 1

} // namespace

bool sameReplayValue(const JsonValue &a, const JsonValue &b)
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
    case JsonValue::Type::Number: {
        if (!a.isInteger() || !b.isInteger())
            return false;
        const std::optional<qint64> x = a.asNumber().toInt64();
        const std::optional<qint64> y = b.asNumber().toInt64();
        return x && y && *x >= -kMaxInteroperable && *x <= kMaxInteroperable && *x == *y;
    }
    case JsonValue::Type::Array: {
        const JsonArray &x = a.asArray();
        const JsonArray &y = b.asArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameReplayValue(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    case JsonValue::Type::Object: {
        const JsonObject &x = a.asObject();
        const JsonObject &y = b.asObject();
        if (x.size() != y.size())
            return false;
        for (const JsonMember &member : x) {
            const JsonValue *other = y.find(member.key);
            if (!other || !sameReplayValue(member.value, *other))
                return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace tavrin
