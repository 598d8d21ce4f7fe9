#pragma once

#include "app/data/chat_store/chat_snap_info_data.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

namespace tavrin {

class ChatStoreAccess;

// Makes sure a room has its snapshot, and that one peer has one room: when
// the peer's conversation lives under another room id, its records and
// settings move to this room and the older snapshot goes.
class ChatRoomSnapService {
public:
    struct Options {
        bool unhide = false;
    };

    // Gives the room's snapshot as stored afterwards.
    static QCoro::Task<ChatSnapInfoData> ensureRoomSnap(QDateTime createTime, ChatStoreAccess &store, QString roomId,
                                                        QString peerId, Options options);
    static QCoro::Task<ChatSnapInfoData> ensureRoomSnap(QDateTime createTime, ChatStoreAccess &store, QString roomId,
                                                        QString peerId)
    {
        return ensureRoomSnap(std::move(createTime), store, std::move(roomId), std::move(peerId), Options{});
    }

    // Another room's snapshot that holds the peer, or none.
    static QCoro::Task<std::optional<ChatSnapInfoData>> otherSnapOfPeer(ChatStoreAccess &store, QString peerId,
                                                                        QString roomId);
};

} // namespace tavrin
