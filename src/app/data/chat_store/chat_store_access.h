#pragma once

#include "app/data/chat_store/chat_record_data.h"
#include "app/data/chat_store/chat_snap_info_data.h"
#include "app/data/chat_store/friend_info_data.h"
#include "app/data/chat_store/select_msg_unread_by_user_id_result.h"
#include "app/data/chat_store/select_snap_list_result.h"
#include "app/data/chat_store/sql_value.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tavrin {

class SqliteConnection;

// The statements of the chat store, the same whether they run on their
// own (ChatDatabase) or inside a transaction (the handle a transaction
// body gets). Every value is a bound parameter; table and column names
// come from this code only. Each statement runs on the store's worker
// thread and is awaited on the caller's thread.
class ChatStoreAccess {
public:
    static inline const QString chatRecord = QStringLiteral("chatRecord");
    static inline const QString chatSnapInfo = QStringLiteral("chatSnapInfo");
    static inline const QString friendInfo = QStringLiteral("friendInfo");

    virtual ~ChatStoreAccess() = default;

    QCoro::Task<std::optional<ChatRecordData>> getChatRecordById(QString id);
    QCoro::Task<std::optional<ChatRecordData>> getChatRecordByServerId(QString serverId);
    QCoro::Task<std::optional<ChatSnapInfoData>> getSnapInfoById(QString roomId);
    // The snapshot whose peer is the given id (the oldest when several).
    QCoro::Task<std::optional<ChatSnapInfoData>> getSnapInfoByUserId(QString peerId);
    QCoro::Task<std::optional<FriendInfoData>> findFriendByUserId(QString id);
    QCoro::Task<std::optional<SelectSnapListResult>> selectSnapById(QString roomId);
    QCoro::Task<QList<ChatRecordData>> chatRecordsOfRoom(QString roomId);
    // One row per chat holding unread records (isRead 0) that the given
    // user did not send, in no defined order.
    QCoro::Task<QList<SelectMsgUnreadByUserIdResult>> selectMsgUnreadByUserId(QString userId);
    // The same, counting only the unread records that mention the user.
    QCoro::Task<QList<SelectMsgAtUnreadByUserIdResult>> selectMsgAtUnreadByUserId(QString userId);

    QCoro::Task<void> insertChatRecord(ChatRecordCompanion row);
    // Writes only the given columns of the record with that id; gives the
    // number of rows changed.
    QCoro::Task<int> updateChatRecord(QString id, ChatRecordCompanion row);
    QCoro::Task<void> insertSnap(ChatSnapInfoCompanion row);
    QCoro::Task<int> updateSnap(QString id, ChatSnapInfoCompanion row);
    QCoro::Task<int> deleteSnap(QString id);
    // Insert, or update the given columns when the id exists.
    QCoro::Task<void> upsertFriend(FriendInfoCompanion row);
    // Moves every record of one room to another.
    QCoro::Task<int> moveRecords(QString fromRoomId, QString toRoomId);

    // A statement of the caller's with bound parameters; the tables it
    // names are reported to the watchers.
    QCoro::Task<int> customUpdate(QString sql, QList<SqlValue> parameters, QStringList changedTables);
    QCoro::Task<QList<SqlColumns>> customSelect(QString sql, QList<SqlValue> parameters);

    // Runs f on the worker thread with the connection and gives its result.
    // (f is copied before the first suspension. Here and below, no lambda
    // with captures is written inside a co_await expression: GCC 12
    // destroys such captures twice.)
    template <typename T>
    QCoro::Task<T> run(const std::function<T(SqliteConnection &)> &f, QStringList changedTables = {})
    {
        auto result = std::make_shared<std::optional<T>>();
        const Job job = [f, result](SqliteConnection &c) { *result = f(c); };
        co_await runJob(job, std::move(changedTables));
        co_return std::move(**result);
    }

protected:
    using Job = std::function<void(SqliteConnection &)>;
    // Runs one job on the worker; a failure inside it is thrown here. The
    // job is copied before the first suspension.
    virtual QCoro::Task<void> runJob(const Job &job, QStringList changedTables) = 0;

private:
    template <typename Row>
    QCoro::Task<std::optional<Row>> selectOne(QString sql, QString key);
    QCoro::Task<QList<SelectMsgUnreadByUserIdResult>> selectUnread(QString condition, QString userId);
    QCoro::Task<void> insertRow(QString table, SqlColumns columns);
    QCoro::Task<int> execute(QString sql, QList<SqlValue> parameters, QStringList changedTables);
    QCoro::Task<int> updateRow(QString table, QString id, SqlColumns columns);
};

} // namespace tavrin
