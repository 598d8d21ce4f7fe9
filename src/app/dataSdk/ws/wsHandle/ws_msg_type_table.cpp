#include "app/dataSdk/ws/wsHandle/ws_msg_type_table.h"

namespace tavrin {

namespace {

constexpr qint64 missingMsgType = -99;

} // namespace

std::optional<qint64> wsMsgTypeKey(const JsonObject &frame)
{
    const JsonValue *value = frame.find(u"msgType");
    if (!value || value->isNull())
        return missingMsgType;
    if (!value->isInteger())
        return std::nullopt;
    return value->asNumber().toInt64();
}

} // namespace tavrin
