/*
 * Builds the SQL for chat records, room snapshots and friends and turns the rows into typed
 * values. Each call packs its SQL and parameters into a closure over SqliteConnection and awaits
 * run, so a closure must own all it uses. Writes also name the tables they change, which is how
 * watchers learn of them. Inserts and updates are assembled from the columns a companion gives,
 * with values always bound to numbered placeholders.
 */
#include "app/data/chat_store/chat_store_access.h"

#include "app/data/chat_store/sqlite_connection.h"

#include <QStringList>

namespace tavrin {
namespace {

// Keeps the column order, which must agree with the placeholders made from the same list.
QList<SqlValue> valuesOf(const SqlColumns &columns)
{
    QList<SqlValue> values;
    values.reserve(columns.size());
    for (const auto &column : columns)
        values.append(column.second);
    return values;
}

// Numbered from `from`: placeholders(1, 3) gives "?1,?2,?3".
QString placeholders(qsizetype from, qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?") + QString::number(from + i));
    return marks.join(QLatin1Char(','));
}

} // namespace

QCoro::Task<int> ChatStoreAccess::execute(QString sql, QList<SqlValue> parameters, QStringList changedTables)
{
    // The closure owns the text and values, as it runs on the worker thread while this coroutine
    // is suspended.
    const std::function<int(SqliteConnection &)> f = [sql = std::move(sql),
                                                      parameters = std::move(parameters)](SqliteConnection &c) {
        return c.execute(sql, parameters);
    };
    co_return co_await run(f, std::move(changedTables));
}

// Serves any row type with a static fromRow. The key is bound to ?1, and further rows of the
// result are ignored. The row is converted inside the closure, so only the finished value leaves
// it.
template <typename Row>
QCoro::Task<std::optional<Row>> ChatStoreAccess::selectOne(QString sql, QString key)
{
    const std::function<std::optional<Row>(SqliteConnection &)> f =
        [sql = std::move(sql), key = std::move(key)](SqliteConnection &c) -> std::optional<Row> {
        const QList<SqlColumns> rows = c.query(sql, {key});
        if (rows.isEmpty())
            return std::nullopt;
        return Row::fromRow(rows.first());
    };
    co_return co_await run(f);
}

QCoro::Task<std::optional<ChatRecordData>> ChatStoreAccess::getChatRecordById(QString id)
{
    co_return co_await selectOne<ChatRecordData>(QStringLiteral("SELECT * FROM chatRecord WHERE id = ?1 LIMIT 1"),
                                                 std::move(id));
}

QCoro::Task<std::optional<ChatRecordData>> ChatStoreAccess::getChatRecordByServerId(QString serverId)
{
    // serverId is not unique, so the lowest rowid decides. An empty serverId would match the first
    // record that has none, as the column defaults to ''.
    co_return co_await selectOne<ChatRecordData>(
        QStringLiteral("SELECT * FROM chatRecord WHERE serverId = ?1 ORDER BY rowid LIMIT 1"), std::move(serverId));
}

QCoro::Task<std::optional<ChatSnapInfoData>> ChatStoreAccess::getSnapInfoById(QString roomId)
{
    co_return co_await selectOne<ChatSnapInfoData>(
        QStringLiteral("SELECT * FROM chatSnapInfo WHERE id = ?1 LIMIT 1"), std::move(roomId));
}

QCoro::Task<std::optional<ChatSnapInfoData>> ChatStoreAccess::getSnapInfoByUserId(QString peerId)
{
    // A peer may have snapshots under several room ids; the one with the lowest rowid is given.
    co_return co_await selectOne<ChatSnapInfoData>(
        QStringLiteral("SELECT * FROM chatSnapInfo WHERE userId = ?1 ORDER BY rowid LIMIT 1"), std::move(peerId));
}

QCoro::Task<std::optional<FriendInfoData>> ChatStoreAccess::findFriendByUserId(QString id)
{
    co_return co_await selectOne<FriendInfoData>(QStringLiteral("SELECT * FROM friendInfo WHERE id = ?1"),
                                                 std::move(id));
}

QCoro::Task<std::optional<SelectSnapListResult>> ChatStoreAccess::selectSnapById(QString roomId)
{
    // The three lookups share one closure, so no other statement of this store can run between
    // them and the parts fit together.
    const std::function<std::optional<SelectSnapListResult>(SqliteConnection &)> f =
        [roomId = std::move(roomId)](SqliteConnection &c) -> std::optional<SelectSnapListResult> {
            const QList<SqlColumns> snaps =
                c.query(QStringLiteral("SELECT * FROM chatSnapInfo WHERE id = ?1 LIMIT 1"), {roomId});
            if (snaps.isEmpty())
                return std::nullopt;
            SelectSnapListResult result{ChatSnapInfoData::fromRow(snaps.first()), std::nullopt, std::nullopt};
            const QList<SqlColumns> friends =
                c.query(QStringLiteral("SELECT * FROM friendInfo WHERE id = ?1"), {result.snap.userId});
            // A missing friend or last message is no error: that part stays empty and the snapshot
            // is still given.
            if (!friends.isEmpty())
                result.friendInfo = FriendInfoData::fromRow(friends.first());
            // lastMsgId is matched against the local record id, not against serverId.
            const QList<SqlColumns> last =
                c.query(QStringLiteral("SELECT * FROM chatRecord WHERE id = ?1 LIMIT 1"), {result.snap.lastMsgId});
            if (!last.isEmpty())
                result.lastMessage = ChatRecordData::fromRow(last.first());
            return result;
        };
    co_return co_await run(f);
}

QCoro::Task<QList<ChatRecordData>> ChatStoreAccess::chatRecordsOfRoom(QString roomId)
{
    const std::function<QList<ChatRecordData>(SqliteConnection &)> f = [roomId = std::move(roomId)](SqliteConnection &c) {
        QList<ChatRecordData> records;
        // Ordered by rowid and not by createTime; records moved in from another room keep their
        // rowid and so their place.
        for (const SqlColumns &row :
             c.query(QStringLiteral("SELECT * FROM chatRecord WHERE channelId = ?1 ORDER BY rowid"), {roomId}))
            records.append(ChatRecordData::fromRow(row));
        return records;
    };
    co_return co_await run(f);
}

// The condition is pasted into the SQL as text, so it must be fixed text from the code, never user
// input, and must refer to the user id as ?1.
QCoro::Task<QList<SelectMsgUnreadByUserIdResult>> ChatStoreAccess::selectUnread(QString condition, QString userId)
{
    // LEFT JOIN keeps unread records whose room has no snapshot yet. GROUP BY gives one row per
    // room.
    const QString sql = QStringLiteral("SELECT ") + SelectMsgUnreadByUserIdResult::selectList()
        + QStringLiteral(" FROM chatRecord LEFT JOIN chatSnapInfo ON chatSnapInfo.id = chatRecord.channelId WHERE ")
        + condition + QStringLiteral(" GROUP BY chatRecord.channelId");
    const std::function<QList<SelectMsgUnreadByUserIdResult>(SqliteConnection &)> f =
        [sql, userId = std::move(userId)](SqliteConnection &c) {
            QList<SelectMsgUnreadByUserIdResult> rows;
            for (const SqlColumns &row : c.query(sql, {userId}))
                rows.append(SelectMsgUnreadByUserIdResult::fromRow(row));
            return rows;
        };
    co_return co_await run(f);
}

QCoro::Task<QList<SelectMsgUnreadByUserIdResult>> ChatStoreAccess::selectMsgUnreadByUserId(QString userId)
{
    co_return co_await selectUnread(QStringLiteral("chatRecord.isRead = 0 AND chatRecord.senderId <> ?1"),
                                    std::move(userId));
}

QCoro::Task<QList<SelectMsgAtUnreadByUserIdResult>> ChatStoreAccess::selectMsgAtUnreadByUserId(QString userId)
{
    // isAtme needs no table name because only chatRecord has such a column.
    co_return co_await selectUnread(
        QStringLiteral("chatRecord.isRead = 0 AND isAtme = 1 AND chatRecord.senderId <> ?1"), std::move(userId));
}

// The companion must give at least one column, since SQLite takes no empty column list. A row with
// an id already stored fails on the primary key.
QCoro::Task<void> ChatStoreAccess::insertRow(QString table, SqlColumns columns)
{
    QStringList names;
    for (const auto &column : columns)
        names.append(column.first);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QLatin1Char(',')), placeholders(1, names.size()));
    const QStringList changed{table};
    co_await execute(sql, valuesOf(columns), changed);
}

QCoro::Task<int> ChatStoreAccess::updateRow(QString table, QString id, SqlColumns columns)
{
    // An UPDATE with an empty SET is not valid SQL, so nothing is run and no table is reported as
    // changed.
    if (columns.isEmpty())
        co_return 0;
    QStringList sets;
    // ?1 is taken by the id, so the columns start at ?2: isMute and userId give "isMute =
    // ?2,userId = ?3".
    for (qsizetype i = 0; i < columns.size(); ++i)
        sets.append(columns[i].first + QStringLiteral(" = ?") + QString::number(i + 2));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE id = ?1").arg(table, sets.join(QLatin1Char(',')));
    QList<SqlValue> values = valuesOf(columns);
    // Puts the id in the place of ?1 and shifts the column values to match the numbers above.
    values.prepend(id);
    const QStringList changed{table};
    co_return co_await execute(sql, values, changed);
}

QCoro::Task<void> ChatStoreAccess::insertChatRecord(ChatRecordCompanion row)
{
    co_await insertRow(chatRecord, row.columns());
}

QCoro::Task<int> ChatStoreAccess::updateChatRecord(QString id, ChatRecordCompanion row)
{
    // The id only selects the row. Dropping it from the companion keeps an update from rewriting
    // the key; a companion with nothing else then changes nothing.
    row.id.reset();
    co_return co_await updateRow(chatRecord, std::move(id), row.columns());
}

QCoro::Task<void> ChatStoreAccess::insertSnap(ChatSnapInfoCompanion row)
{
    co_await insertRow(chatSnapInfo, row.columns());
}

QCoro::Task<int> ChatStoreAccess::updateSnap(QString id, ChatSnapInfoCompanion row)
{
    // As for records: the room id selects the snapshot and is never itself updated.
    row.id.reset();
    co_return co_await updateRow(chatSnapInfo, std::move(id), row.columns());
}

QCoro::Task<int> ChatStoreAccess::deleteSnap(QString id)
{
    // Removes the snapshot only; the room's records stay in chatRecord.
    const QList<SqlValue> parameters{std::move(id)};
    const QStringList changed{chatSnapInfo};
    co_return co_await execute(QStringLiteral("DELETE FROM chatSnapInfo WHERE id = ?1"), parameters, changed);
}

// Inserts the friend, or updates only the given columns when the id exists, so the others keep
// their stored values. With id and remark the ending is "DO UPDATE SET remark = excluded.remark",
// where excluded is the row that could not be inserted.
QCoro::Task<void> ChatStoreAccess::upsertFriend(FriendInfoCompanion row)
{
    const SqlColumns columns = row.columns();
    QStringList names;
    QStringList updates;
    for (const auto &column : columns) {
        names.append(column.first);
        if (column.first != QLatin1String("id"))
            updates.append(column.first + QStringLiteral(" = excluded.") + column.first);
    }
    QString sql = QStringLiteral("INSERT INTO friendInfo (%1) VALUES (%2) ON CONFLICT(id) DO ")
                      .arg(names.join(QLatin1Char(',')), placeholders(1, names.size()));
    // With the id alone there is nothing to set, so an existing friend is left as it is.
    sql += updates.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + updates.join(QLatin1Char(','));
    const QStringList changed{friendInfo};
    co_await execute(sql, valuesOf(columns), changed);
}

// Only channelId changes. The record ids stay, so a snapshot's lastMsgId still finds its message
// after the move.
QCoro::Task<int> ChatStoreAccess::moveRecords(QString fromRoomId, QString toRoomId)
{
    // Initialiser lists must not live across a suspension (GCC 12).
    const QList<SqlValue> parameters{std::move(fromRoomId), std::move(toRoomId)};
    const QStringList changed{chatRecord};
    co_return co_await customUpdate(QStringLiteral("UPDATE chatRecord SET channelId = ?2 WHERE channelId = ?1"),
                                    parameters, changed);
}

// The SQL is not examined for the tables it touches: one missing from changedTables changes
// without its watchers being told.
QCoro::Task<int> ChatStoreAccess::customUpdate(QString sql, QList<SqlValue> parameters, QStringList changedTables)
{
    co_return co_await execute(std::move(sql), std::move(parameters), std::move(changedTables));
}

// Gives the raw rows for the caller to convert, and reports no table as changed, so it is for
// reading only.
QCoro::Task<QList<SqlColumns>> ChatStoreAccess::customSelect(QString sql, QList<SqlValue> parameters)
{
    const std::function<QList<SqlColumns>(SqliteConnection &)> f =
        [sql = std::move(sql), parameters = std::move(parameters)](SqliteConnection &c) {
            return c.query(sql, parameters);
        };
    co_return co_await run(f);
}

} // namespace tavrin
