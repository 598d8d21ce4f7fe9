#pragma once

// The chat events of the event bus: what the chat frames and the chat
// store report to the chat list and the conversation.

#include "app/data/chat_store/chat_record_data.h"
#include "app/data/chat_store/chat_snap_info_data.h"
#include "app/data/chat_store/friend_info_data.h"
#include "app/data/chat_store/upload_state.h"
#include "app/dataSdk/ws/chat/ws_entering_action_response.h"
#include "app/utils/event_bus/app_event.h"

#include <QString>

#include <optional>
#include <utility>

namespace tavrin {

// A message was stored (new) or delivered again (repeated).
struct WebsocketReceiveMsgEvent final : AppEvent {
    explicit WebsocketReceiveMsgEvent(ChatRecordCompanion record) : record(std::move(record)) {}
    ChatRecordCompanion record;
};

// An own pending message that the server has now confirmed.
struct WebsocketReceiveMsgAck final : AppEvent {
    explicit WebsocketReceiveMsgAck(ChatRecordCompanion record) : record(std::move(record)) {}
    ChatRecordCompanion record;
};

// The peer has read the room up to the server message id (none when the
// receipt named none).
struct WebsocketReceiveMsgReadAckEvent final : AppEvent {
    WebsocketReceiveMsgReadAckEvent(QString roomId, std::optional<QString> messageId)
        : roomId(std::move(roomId)), messageId(std::move(messageId))
    {
    }
    QString roomId;
    std::optional<QString> messageId;
};

struct EnteringActionEvent final : AppEvent {
    explicit EnteringActionEvent(WsEnteringActionResponse data) : data(std::move(data)) {}
    WsEnteringActionResponse data;
};

// A chat room appeared, or took over another room's peer.
struct ReceiveAddSnapEvent final : AppEvent {};

// A chat message left on the socket.
struct WsSendMsgEvent final : AppEvent {};

// The friend list may have changed (last event of a full synchronisation).
struct FriendListAsyncEvent final : AppEvent {};
struct FriendSyncCompleteEvent final : AppEvent {};
struct GroupMemberSyncCompleteEvent final : AppEvent {};
struct SnapSyncCompleteEvent final : AppEvent {};
// Chat records or a room's last message changed.
struct RecordSyncCompleteEvent final : AppEvent {};
// A friend's or group's profile was reloaded.
struct FriendUpdateEvent final : AppEvent {};

// A friend was removed, or a group left or dissolved.
struct FriendIsDeleteEvent final : AppEvent {
    explicit FriendIsDeleteEvent(QString id) : id(std::move(id)) {}
    QString id;
};

// The friend or group row read again after a remark or group-name change.
struct FriendInfoUpdateEvent final : AppEvent {
    explicit FriendInfoUpdateEvent(FriendInfoData data) : data(std::move(data)) {}
    FriendInfoData data;
};

// The room row after a mute or pin-to-top change.
struct ChatSnapInfoUpdateEvent final : AppEvent {
    explicit ChatSnapInfoUpdateEvent(ChatSnapInfoData data) : data(std::move(data)) {}
    ChatSnapInfoData data;
};

// Progress of a media upload: key is the local chat record id, progress
// 0 to 100 (bytes sent times 100 divided by the total, cut).
struct ChatUploadTaskEvent final : AppEvent {
    ChatUploadTaskEvent(QString key, int progress, UploadState state)
        : key(std::move(key)), progress(progress), state(state)
    {
    }
    QString key;
    int progress;
    UploadState state;
};

// A group member was mentioned in the composer.
struct AtAddEvent final : AppEvent {
    AtAddEvent(QString userId, QString nickName) : userId(std::move(userId)), nickName(std::move(nickName)) {}
    QString userId;
    QString nickName;
};

// A mention was removed from the composer.
struct AtRemoveEvent final : AppEvent {
    AtRemoveEvent(QString userId, QString nickName) : userId(std::move(userId)), nickName(std::move(nickName)) {}
    QString userId;
    QString nickName;
};

} // namespace tavrin
