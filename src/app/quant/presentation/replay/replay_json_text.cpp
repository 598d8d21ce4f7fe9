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
    if (!number || *number < INT_MIN || *number > INT_MAX)
        return std::nullopt;
    return int(*number);
}

} // namespace tavrin
