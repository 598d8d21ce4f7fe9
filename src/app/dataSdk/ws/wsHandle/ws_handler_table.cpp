#include "app/dataSdk/ws/wsHandle/ws_handler_table.h"

#include "app/dataSdk/ws/wsHandle/ws_frame_recipient.h"

#include <algorithm>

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

WsHandlerTable::WsHandlerTable(std::vector<Entry> entries, Options options)
    : entries_(std::move(entries)), options_(options)
{
}

void WsHandlerTable::handle(const JsonObject &frame) const
{
    const std::optional<qint64> key = options_.key(frame);
    if (!key)
        return;
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&key](const Entry &candidate) { return candidate.msgType == *key; });
    if (entry == entries_.end() || !entry->operation)
        return;
    if (options_.addressee == Addressee::signedInUser && !isForSignedInUser(frame))
        return;
    entry->operation(frame);
}

} // namespace tavrin
