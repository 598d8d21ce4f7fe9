/*
 * Reads values of parsed JSON records as text, as an int, or by key from a remembered position.
 */
#include "app/quant/presentation/replay/replay_json_text.h"

#include "app/utils/json/json_writer.h"

#include <climits>

namespace tavrin {

QString replayJsonText(const JsonValue &value)
{
    if (value.isString())
        return value.asString();
    if (value.isNull())
        return QString();
    if (value.isNumber())
        return value.asNumber().text();
    return QString::fromUtf8(Json::compact(value));
}

std::optional<int> replayJsonInt(const JsonValue &value)
{
    if (!value.isInteger())
        return std::nullopt;
    const std::optional<qint64> number = value.asNumber().toInt64();
    // A value such as 2147483648 fits 64 bits but not an int, and is refused rather than cut.
    if (!number || *number < INT_MIN || *number > INT_MAX)
        return std::nullopt;
    return int(*number);
}

const JsonValue *replayMember(const JsonObject &map, QStringView key, qsizetype &hint)
{
    const JsonMember *members = map.begin();
    // The hint is only a guess: its range and key are checked, and a stale one falls back to the
    // scan, which stores the new place. A missing key leaves the hint unchanged.
    if (hint >= 0 && hint < map.size() && members[hint].key == key)
        return &members[hint].value;
    for (qsizetype i = 0; i < map.size(); ++i) {
        if (members[i].key == key) {
            hint = i;
            return &members[i].value;
        }
    }
    return nullptr;
}

} // namespace tavrin
