/*
 * Gathers a peer's conversation under one room id: it moves the records, writes the room's
 * snapshot and then deletes the other one. The steps are separate statements, so they succeed or
 * fail together only when the store passed in is a transaction's handle.
 */
#include "app/data/chat_store/chat_room_snap_service.h"

#include "app/data/chat_store/chat_store_access.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

// userId is not unique in the table; of several matches the one with the lowest rowid is taken.
QCoro::Task<std::optional<ChatSnapInfoData>> ChatRoomSnapService::otherSnapOfPeer(ChatStoreAccess &store,
                                                                                  QString peerId, QString roomId)
{
    const QList<SqlValue> parameters{peerId, roomId};
    const QList<SqlColumns> rows = co_await store.customSelect(
        QStringLiteral("SELECT * FROM chatSnapInfo WHERE userId = ?1 AND id <> ?2 ORDER BY rowid LIMIT 1"),
        parameters);
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return ChatSnapInfoData::fromRow(rows.first());
}

QCoro::Task<ChatSnapInfoData> ChatRoomSnapService::ensureRoomSnap(QDateTime createTime, ChatStoreAccess &store,
                                                                  QString roomId, QString peerId, Options options)
{
    const std::optional<ChatSnapInfoData> existing = co_await store.getSnapInfoById(roomId);
    const std::optional<ChatSnapInfoData> other = co_await otherSnapOfPeer(store, peerId, roomId);
    if (other)
        co_await store.moveRecords(other->id, roomId);

    if (!existing) {
        ChatSnapInfoCompanion row;
        row.id = roomId;
        row.userId = peerId;
        if (other) {
            row.isFixedTop = other->isFixedTop;
            row.isMute = other->isMute;
            // An unhide request wins over the hidden state of the other snapshot.
            row.isHiden = options.unhide ? false : other->isHiden;
            row.lastMsgId = other->lastMsgId;
            row.createTime = other->createTime;
        } else {
            row.isFixedTop = false;
            row.isMute = false;
            row.isHiden = false;
            row.lastMsgId = QString();
            row.createTime = createTime;
        }
        co_await store.insertSnap(row);
    } else {
        // The room keeps its own lastMsgId and createTime and takes only the settings of the other
        // snapshot. With nothing to change the companion stays empty and updateSnap runs no
        // statement.
        ChatSnapInfoCompanion change;
        if (other) {
            change.isFixedTop = other->isFixedTop;
            change.isMute = other->isMute;
            change.isHiden = other->isHiden;
        }
        if (existing->userId != peerId)
            change.userId = peerId;
        // Must follow the block above, which may have set isHiden to true from the other snapshot.
        if (options.unhide)
            change.isHiden = false;
        co_await store.updateSnap(roomId, change);
    }
    // Last of the writes, after its records and settings have been carried over.
    if (other)
        co_await store.deleteSnap(other->id);

    // Read back so that the caller gets the row as stored, with the columns left out of the
    // change.
    const std::optional<ChatSnapInfoData> stored = co_await store.getSnapInfoById(roomId);
    if (!stored)
        throw StateError(QStringLiteral("room snapshot missing after it was written"));
    co_return *stored;
}

} // namespace tavrin
