#include "app/dataSdk/models/chat/chat_sync_room_state_dto.h"

#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ChatSyncRoomStateDTO ChatSyncRoomStateDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ChatSyncRoomStateDTO{
        .latestRecord = LenientJson::modelIfObject<ChatRecordDTO>(json, u"latestRecord"),
        .roomInfo = LenientJson::modelIfObject<ChatRoomInfoDTO>(json, u"roomInfo"),
        .roomId = r.text(u"roomId"),
        .latestMsgId = r.text(u"latestMsgId"),
        .unreadCount = LenientJson::wholeNumber(json.value(u"unreadCount")).value_or(0),
    };
}

JsonObject ChatSyncRoomStateDTO::toJson() const
{
    ModelWriter w;
    w.text(u"roomId", roomId)
        .text(u"latestMsgId", latestMsgId)
        .integer(u"unreadCount", unreadCount)
        .model(u"latestRecord", latestRecord)
        .model(u"roomInfo", roomInfo);
    return w.object();
}

} // namespace tavrin
