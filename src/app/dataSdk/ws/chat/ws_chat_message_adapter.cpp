/*
 * Turns inbound social and support chat frames into rows of the local chat store and events on the
 * event bus. handleSocial and handleAgent choose the work by message type; frames that carry a
 * message become an IncomingMessage and go through saveChatMessage, which writes friend, room
 * snapshot and record in one transaction. Events raised during that work are queued and fired
 * after the transaction, so a listener that reads the store finds the new rows. SaveOutcome
 * carries the fate of the record out of the transaction and decides which message event follows.
 */
#include "app/dataSdk/ws/chat/ws_chat_message_adapter.h"

#include "app/data/chat_store/chat_database.h"
#include "app/data/chat_store/chat_history_retention_service.h"
#include "app/data/chat_store/chat_room_snap_service.h"
#include "app/data/model/chat/message_mentions.h"
#include "app/dataSdk/ws/chat/social_ws_chat_protocol.h"
#include "app/dataSdk/ws/chat/ws_chat_content.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/events/chat_events.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/key_text.h"
#include "app/utils/log/log.h"
#include "app/utils/log/log_excerpt.h"
#include "app/utils/model/json_text_form.h"

#include <QUuid>

#include <memory>
#include <vector>

namespace tavrin {
namespace {

using OptText = std::optional<QString>;
// The events of one unit of store work, fired in order once it is committed.
using PendingEvents = std::vector<EventBus::EventPtr>;

bool isEmpty(const OptText &text)
{
    return !text || text->isEmpty();
}

// Support rooms are keyed by the room, not by an agent: room 42 gives support_42. Message saving
// and ensureAgentLiveSessionSnap both derive the peer here and so meet at the same friend row.
QString supportFriendId(const QString &roomId)
{
    return QStringLiteral("support_") + roomId;
}

OptText uid()
{
    const auto users = DependencyContainer::instance().tryFind<UserInfoService>();
    if (!users)
        return std::nullopt;
    const std::optional<JsonValue> id = users->getOne(UserStoreKey::id);
    if (!id || id->isNull())
        return std::nullopt;
    return jsonTextForm(*id);
}

OptText frameText(const JsonObject &frame, QStringView key)
{
    const JsonValue *value = frame.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    return jsonTextForm(*value);
}

QDateTime nowLocal()
{
    return QDateTime::fromMSecsSinceEpoch(Clock::current().nowMs());
}

void fireAll(const PendingEvents &events)
{
    for (const EventBus::EventPtr &event : events)
        eventBus().fire(event);
}

template <typename Event, typename... Args>
void queue(PendingEvents &events, Args &&...args)
{
    events.push_back(std::make_shared<const Event>(std::forward<Args>(args)...));
}

// Picks the side of the conversation that is not the user. With own 7, sender 7 and target 9 give
// 9, and so do sender 9 and target 7. When neither side differs from own, the second wins if
// present, so a message to oneself gives 7; sender 7 without a target gives 7 through the last
// line.
OptText peerId(const OptText &first, const OptText &second, const OptText &own)
{
    if (!isEmpty(first) && first != own)
        return first;
    if (!isEmpty(second) && second != own)
        return second;
    if (second)
        return second;
    return first;
}

QString friendName(bool isSupport, const QString &peer)
{
    return isSupport ? keyText(QStringLiteral("SupportAgent")) : peer;
}

struct FriendOptions {
    QString avatar = {};
    QString createUserId = {};
    bool updateExisting = false;
};

QCoro::Task<void> ensureFriend(ChatStoreAccess &store, QString userId, bool isGroup, QString name,
                               FriendOptions options = {})
{
    const std::optional<FriendInfoData> existing = co_await store.findFriendByUserId(userId);
    // Ordinary message frames bring only the peer's id as a name, so a stored friend is left alone
    // by default; otherwise each message would replace the real name with the id.
    if (existing && !options.updateExisting)
        co_return;
    const FriendInfoData old = existing.value_or(FriendInfoData{});
    FriendInfoData row = old;
    row.id = userId;
    row.friendId = userId;
    const QString trimmedName = name.trimmed();
    // The new name wins, then the stored one, then the user id. The check that follows covers a
    // stored friend whose name is empty.
    row.friendName = !trimmedName.isEmpty() ? trimmedName : (existing ? old.friendName : userId);
    if (row.friendName.isEmpty())
        row.friendName = userId;
    const QString trimmedAvatar = options.avatar.trimmed();
    row.friendAvatar = !trimmedAvatar.isEmpty() ? trimmedAvatar : old.friendAvatar;
    row.createUserId = !options.createUserId.isEmpty() ? options.createUserId : old.createUserId;
    row.isGroup = isGroup;
    row.isFriend = true;
    co_await store.upsertFriend(FriendInfoCompanion::insert(row));
}

QCoro::Task<void> ensureSnap(ChatStoreAccess &store, PendingEvents &events, QDateTime time, QString roomId,
                             QString peer)
{
    // Both look-ups must run before ensureRoomSnap, because afterwards a new snapshot can no
    // longer be told from an old one. The event is queued when the room had none or the peer had a
    // snapshot under another room.
    const std::optional<ChatSnapInfoData> before = co_await store.getSnapInfoById(roomId);
    const std::optional<ChatSnapInfoData> other = co_await ChatRoomSnapService::otherSnapOfPeer(store, peer, roomId);
    co_await ChatRoomSnapService::ensureRoomSnap(time, store, roomId, peer, ChatRoomSnapService::Options{true});
    if (!before || other)
        queue<ReceiveAddSnapEvent>(events);
}

// What the message fields of one chat frame say.
struct IncomingMessage {
    QString roomId;
    QString localType;
    OptText clientMsgId;
    OptText serverId;
    OptText senderId;
    OptText targetUserId;
    QString displayMessage;
    OptText coverUrl;
    qint64 width = 0;
    qint64 height = 0;
    OptText replyTo;
    std::optional<QDateTime> sendTime;
    QString extendJson;
    std::optional<qint64> unreadCount;
    bool isSupport = false;
};

IncomingMessage incomingMessage(const JsonObject &frame, const WsChatContent &content, QString localType,
                                bool isSupport)
{
    IncomingMessage m;
    m.roomId = content.roomId.value_or(QString());
    m.localType = std::move(localType);
    m.clientMsgId = content.clientMsgId;
    // The frame's own msgId can still be there when the merged map has lost it, for instance
    // because the content holds a null under the same key. The sender is handled alike.
    m.serverId = content.messageId ? content.messageId : frameText(frame, u"msgId");
    m.senderId = content.senderId ? content.senderId : frameText(frame, u"fromUserId");
    m.targetUserId = content.targetUserId;
    m.displayMessage = content.displayMessage();
    m.coverUrl = content.coverUrl();
    m.width = content.width();
    m.height = content.height();
    m.replyTo = content.replyTo;
    m.sendTime = content.sendTime;
    m.extendJson = content.extendJson();
    m.unreadCount = content.unreadCount;
    m.isSupport = isSupport;
    return m;
}

QCoro::Task<void> ensureSnapForRecord(ChatStoreAccess &store, PendingEvents &events, const IncomingMessage &m,
                                      ChatRecordData record, OptText own)
{
    const std::optional<ChatSnapInfoData> snap = co_await store.getSnapInfoById(m.roomId);
    std::optional<FriendInfoData> friendRecord;
    if (snap)
        friendRecord = co_await store.findFriendByUserId(snap->userId);
    // Either sign is enough: the room's friend is marked as a group, or the record names one. The
    // second still works when the snapshot is missing.
    const bool isGroup = (friendRecord && friendRecord->isGroup) || !record.groupId.isEmpty();
    OptText peer;
    if (m.isSupport)
        peer = supportFriendId(m.roomId);
    else if (isGroup)
        peer = snap && !snap->userId.isEmpty() ? snap->userId : record.groupId;
    else {
        peer = peerId(m.senderId, m.targetUserId, own);
        if (isEmpty(peer))
            peer = peerId(record.senderId, record.receiverId, own);
    }
    if (isEmpty(peer))
        co_return;
    co_await ensureFriend(store, *peer, isGroup, friendName(m.isSupport, *peer));
    co_await ensureSnap(store, events, m.sendTime.value_or(record.createTime), m.roomId, *peer);
}

// An empty server id is left out of the change so that it cannot wipe one stored before. The row
// is read back because the event needs the complete record; if it is gone, the throw ends the
// transaction body and no event is fired.
QCoro::Task<ChatRecordData> markLocalRecordSynced(ChatStoreAccess &store, QString id, QString roomId,
                                                  OptText serverId)
{
    ChatRecordCompanion change;
    if (!isEmpty(serverId))
        change.serverId = serverId;
    change.channelId = roomId;
    change.uploadStatue = true;
    change.errorMsg = QString();
    co_await store.updateChatRecord(id, change);
    const std::optional<ChatRecordData> stored = co_await store.getChatRecordById(id);
    if (!stored)
        throw StateError(QStringLiteral("chat record vanished while it was confirmed"));
    co_return *stored;
}

// confirmed means the frame's client id matched a stored row and leads to WebsocketReceiveMsgAck;
// repeated means its server id matched one, and inserted means a new row. These two fire
// WebsocketReceiveMsgEvent, and only inserted can refresh the badge. After nothing, SaveResult
// holds no record and no message event follows.
enum class SaveOutcome { nothing, confirmed, repeated, inserted };

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::nothing;
    ChatRecordCompanion record;
    PendingEvents events;
};

QCoro::Task<void> saveInTransaction(ChatStoreAccess &store, const IncomingMessage &m, OptText own, SaveResult &out)
{
    // The client id is tried first because a row written locally may not have its server id yet; a
    // look-up by server id alone would miss it, and the message would be stored twice. Rows
    // inserted by an earlier frame match here too, as the insert below uses the client id as row
    // id.
    if (!isEmpty(m.clientMsgId)) {
        if (const std::optional<ChatRecordData> local = co_await store.getChatRecordById(*m.clientMsgId)) {
            co_await ensureSnapForRecord(store, out.events, m, *local, own);
            out.record = (co_await markLocalRecordSynced(store, local->id, m.roomId, m.serverId)).toCompanion();
            out.outcome = SaveOutcome::confirmed;
            co_return;
        }
    }
    if (!isEmpty(m.serverId)) {
        if (const std::optional<ChatRecordData> seen = co_await store.getChatRecordByServerId(*m.serverId)) {
            co_await ensureSnapForRecord(store, out.events, m, *seen, own);
            out.record = (co_await markLocalRecordSynced(store, seen->id, m.roomId, m.serverId)).toCompanion();
            out.outcome = SaveOutcome::repeated;
            co_return;
        }
    }

    const std::optional<ChatSnapInfoData> snap = co_await store.getSnapInfoById(m.roomId);
    std::optional<FriendInfoData> friendRecord;
    if (snap)
        friendRecord = co_await store.findFriendByUserId(snap->userId);
    // A group implies a snapshot, since the friend is looked up through it; the group branch below
    // can therefore read snap without a test.
    const bool isGroup = friendRecord && friendRecord->isGroup;
    OptText peer;
    if (m.isSupport)
        peer = supportFriendId(m.roomId);
    else if (isGroup)
        peer = snap->userId;
    else
        peer = peerId(m.senderId, m.targetUserId, own);
    if (isEmpty(peer)) {
        Log::d(QStringLiteral("peerId is empty: uid=%1 senderId=%2 targetUserId=%3")
                   .arg(own.value_or(QString()), logExcerpt(m.senderId.value_or(QString())),
                        logExcerpt(m.targetUserId.value_or(QString()))));
        co_return;
    }
    co_await ensureFriend(store, *peer, isGroup, friendName(m.isSupport, *peer));
    const QDateTime createTime = m.sendTime.value_or(nowLocal());
    co_await ensureSnap(store, out.events, createTime, m.roomId, *peer);

    const bool fromSelf = m.senderId == own;
    ChatRecordCompanion row;
    // The client id becomes the row id, so a later frame with the same one finds this row. Without
    // it a random UUID keeps the row apart.
    row.id = !isEmpty(m.clientMsgId) ? *m.clientMsgId : QUuid::createUuid().toString(QUuid::WithoutBraces);
    row.serverId = m.serverId.value_or(QString());
    row.channelId = m.roomId;
    // saveChatMessage turns away frames without a sender, so the optional holds a value here.
    row.senderId = *m.senderId;
    // Without a target the receiver follows from the direction: the peer for the user's own
    // message, otherwise the user.
    row.receiverId = !isEmpty(m.targetUserId) ? *m.targetUserId : (fromSelf ? *peer : own.value_or(QString()));
    row.groupId = isGroup ? *peer : QString();
    row.type = m.localType;
    row.message = m.displayMessage;
    // For video and voice the display message also fills mediaUrl. An image uses it as the cover
    // instead, and only when the frame names no cover.
    const bool isMedia = m.localType == QLatin1String("video") || m.localType == QLatin1String("voice");
    row.mediaUrl = isMedia ? m.displayMessage : QString();
    row.mediaCoverUrl = !isEmpty(m.coverUrl) ? *m.coverUrl
                        : m.localType == QLatin1String("image") ? m.displayMessage
                                                                : QString();
    row.width = m.width;
    row.height = m.height;
    row.replyId = !isEmpty(m.replyTo) ? *m.replyTo : QStringLiteral("none");
    row.createTime = createTime;
    row.extend = m.extendJson;
    // A missing unread count compares unequal to 0, so the user's own message is stored as read
    // only when the frame carries a count of 0.
    row.isRead = fromSelf && m.unreadCount == 0;
    row.isAtme = isAt(m.extendJson, own);
    row.avatar = QString();
    row.nickName = QString();
    row.version = 1;
    row.uploadProgress = 100;
    row.uploadStatue = true;
    row.errorMsg = QString();
    co_await store.insertChatRecord(row);

    // The room now points to the row just inserted, and a hidden room shows up again. Confirmed
    // and repeated messages return earlier and do not reach this step.
    ChatSnapInfoCompanion last;
    last.lastMsgId = *row.id;
    last.isHiden = false;
    co_await store.updateSnap(m.roomId, last);
    out.record = row;
    out.outcome = SaveOutcome::inserted;
}

QCoro::Task<void> refreshNotificationBadge()
{
    const auto counts = DependencyContainer::instance().tryFind<NotificationCountService>();
    if (!counts)
        co_return;
    co_await counts->updateMessageUnreadCount();
    co_await counts->updateAppBadge();
}

// Checks the frame, runs saveInTransaction, then fires the events. A frame is dropped when the
// user or the sender is unknown, or when the retention service refuses it; support messages skip
// that last check. If the transaction throws, the exception passes to the caller before any event
// is fired.
QCoro::Task<void> saveChatMessage(IncomingMessage m)
{
    const OptText own = uid();
    if (isEmpty(own) || isEmpty(m.senderId)) {
        Log::d(QStringLiteral("uid or senderId is empty: uid=%1 senderId=%2")
                   .arg(own.value_or(QString()), logExcerpt(m.senderId.value_or(QString()))));
        co_return;
    }
    if (!m.isSupport) {
        const auto retention = DependencyContainer::instance().tryFind<ChatHistoryRetentionService>();
        if (retention && !retention->shouldAcceptRemoteRecord(m.roomId, m.serverId.value_or(QString())))
            co_return;
    }
    const std::shared_ptr<ChatDatabase> db = DependencyContainer::instance().find<ChatDatabase>();
    auto result = std::make_shared<SaveResult>();
    // The captures live in the lambda object and not in the coroutine it starts, so body must stay
    // a local until the transaction has ended. result is shared so that the outcome can be read
    // here afterwards.
    const ChatDatabase::Body body = [m, own, result](ChatStoreAccess &store) -> QCoro::Task<void> {
        co_await saveInTransaction(store, m, own, *result);
    };
    co_await db->transaction(body);

    fireAll(result->events);
    switch (result->outcome) {
    case SaveOutcome::confirmed:
        eventBus().fire(WebsocketReceiveMsgAck(result->record));
        break;
    case SaveOutcome::repeated:
        eventBus().fire(WebsocketReceiveMsgEvent(result->record));
        break;
    case SaveOutcome::inserted:
        eventBus().fire(WebsocketReceiveMsgEvent(result->record));
        // The user's own messages add nothing unread. The refresh runs detached, so saving does
        // not wait for it.
        if (m.senderId != own)
            startDetached(refreshNotificationBadge(), QStringLiteral("chat badge refresh"));
        break;
    case SaveOutcome::nothing:
        break;
    }
}

QCoro::Task<void> markSentRecordsRead(ChatDatabase &db, QString messageId, QString roomId, QString own)
{
    if (messageId.isEmpty())
        co_return;
    const QList<SqlValue> parameters{roomId, own, messageId};
    const QStringList changed{ChatStoreAccess::chatRecord};
    // A receipt covers earlier messages too. Server ids are compared as numbers because text order
    // puts 10 before 9: a receipt for 120 marks 118 and 120 but not 121. The senderId test limits
    // this to messages the user sent, and the test for an empty serverId leaves out unconfirmed
    // rows, which would count as 0 and pass the comparison.
    co_await db.customUpdate(
        QStringLiteral("UPDATE chatRecord SET isRead = 1 WHERE channelId = ?1 AND senderId = ?2 AND serverId <> '' "
                       "AND (CAST(serverId AS INTEGER) <= CAST(?3 AS INTEGER) OR serverId = ?3)"),
        parameters, changed);
}

QCoro::Task<void> handleRead(JsonObject frame, OptText givenRoomId)
{
    const OptText own = uid();
    const WsChatContent content = WsChatContent::fromEnvelope(frame);
    const OptText roomId = givenRoomId ? givenRoomId : content.roomId;
    const OptText messageId = content.messageId ? content.messageId : frameText(frame, u"msgId");
    if (isEmpty(own) || isEmpty(roomId))
        co_return;
    const std::shared_ptr<ChatDatabase> db = DependencyContainer::instance().find<ChatDatabase>();
    // An empty message id marks no row, yet the event below is still fired.
    co_await markSentRecordsRead(*db, messageId.value_or(QString()), *roomId, *own);
    eventBus().fire(WebsocketReceiveMsgReadAckEvent(*roomId, messageId));
}

void handleTyping(const JsonObject &frame)
{
    const WsChatContent content = WsChatContent::fromEnvelope(frame);
    const OptText sender = content.senderId ? content.senderId : frameText(frame, u"fromUserId");
    if (isEmpty(sender))
        return;
    const QString receiver = content.targetUserId ? *content.targetUserId : uid().value_or(QString());
    eventBus().fire(EnteringActionEvent(WsEnteringActionResponse{*sender, receiver}));
}

// Makes sure of the peer's friend record and the room's snapshot in one
// transaction, so that two frames opening the same room at once cannot
// both insert it (the second would fail and its message be lost).
QCoro::Task<void> prepareRoom(ChatDatabase &db, QString roomId, QString peer, QString name, FriendOptions options)
{
    auto events = std::make_shared<PendingEvents>();
    const ChatDatabase::Body body = [roomId, peer, name, options, events](ChatStoreAccess &store) -> QCoro::Task<void> {
        co_await ensureFriend(store, peer, false, name, options);
        co_await ensureSnap(store, *events, nowLocal(), roomId, peer);
    };
    co_await db.transaction(body);
    fireAll(*events);
}

QCoro::Task<void> ensureSocialSnap(JsonObject frame)
{
    const WsChatContent content = WsChatContent::fromEnvelope(frame);
    if (isEmpty(content.roomId))
        co_return;
    const QString roomId = *content.roomId;
    const OptText own = uid();
    const OptText sender = content.senderId ? content.senderId : frameText(frame, u"fromUserId");
    OptText peer;
    if (own)
        peer = peerId(sender, content.targetUserId, own);
    // The first usable value wins: target, then sender, then the room id. The room id was checked
    // above, so peer has a value when it is read below, even when the user is unknown and peerId
    // was not asked.
    for (const OptText &fallback : {content.targetUserId, sender, OptText(roomId)}) {
        if (isEmpty(peer))
            peer = fallback;
    }
    const std::shared_ptr<ChatDatabase> db = DependencyContainer::instance().find<ChatDatabase>();
    co_await prepareRoom(*db, roomId, *peer, *peer, FriendOptions{});
    // Fired for a room that existed before as well. For a new room it follows the event
    // prepareRoom has already fired, so listeners get two.
    eventBus().fire(ReceiveAddSnapEvent());
}

// Text and file codes both end in the default. saveInTransaction compares with video, voice and
// image to fill the media columns, so these words must change in both places together.
QString socialLocalType(int code)
{
    switch (code) {
    case SocialWsChatProtocol::image:
        return QStringLiteral("image");
    case SocialWsChatProtocol::audio:
        return QStringLiteral("voice");
    case SocialWsChatProtocol::video:
        return QStringLiteral("video");
    case SocialWsChatProtocol::userCard:
        return QStringLiteral("privateCard");
    case SocialWsChatProtocol::groupCard:
        return QStringLiteral("groupCard");
    default:
        return QStringLiteral("text");
    }
}

// handleAgent passes only 3 to 6, so 4 is the one that reaches the default and is stored as text.
QString agentLocalType(qint64 chatMsgType)
{
    switch (chatMsgType) {
    case 3:
        return QStringLiteral("image");
    case 5:
        return QStringLiteral("voice");
    case 6:
        return QStringLiteral("video");
    default:
        return QStringLiteral("text");
    }
}

} // namespace

WsChatMessageAdapter &WsChatMessageAdapter::instance()
{
    static WsChatMessageAdapter adapter;
    return adapter;
}

QCoro::Task<void> WsChatMessageAdapter::handleSocial(JsonObject frame)
{
    const std::optional<int> code = SocialWsChatProtocol::parseMsgType(frame.value(u"msgType"));
    if (!code)
        co_return;
    switch (*code) {
    case SocialWsChatProtocol::createChat:
    case SocialWsChatProtocol::userJoin:
        co_await ensureSocialSnap(std::move(frame));
        break;
    case SocialWsChatProtocol::typing:
        handleTyping(frame);
        break;
    case SocialWsChatProtocol::read:
        co_await handleRead(std::move(frame), std::nullopt);
        break;
    case SocialWsChatProtocol::image:
    case SocialWsChatProtocol::text:
    case SocialWsChatProtocol::audio:
    case SocialWsChatProtocol::video:
    case SocialWsChatProtocol::userCard:
    case SocialWsChatProtocol::groupCard:
    case SocialWsChatProtocol::file: {
        // A send time beyond the range of a date-time throws here and reaches the caller before
        // the store is touched.
        const WsChatContent content = WsChatContent::fromEnvelope(frame);
        if (isEmpty(content.roomId))
            co_return;
        co_await saveChatMessage(incomingMessage(frame, content, socialLocalType(*code), false));
        break;
    }
    // Known codes without a case, such as applyFriend or createChatGroup, are dropped just like
    // unknown ones.
    default:
        break;
    }
}

QCoro::Task<void> WsChatMessageAdapter::handleAgent(JsonObject frame)
{
    const JsonValue *msgType = frame.find(u"msgType");
    // Stricter than the social side: a text holding 1 is refused, as is 1.5. The test reads the
    // outer frame, before the content is laid over it.
    if (!msgType || !msgType->isInteger() || msgType->asNumber().toInt64() != 1)
        co_return;
    const WsChatContent content = WsChatContent::fromEnvelope(frame);
    if (isEmpty(content.roomId) || !content.chatMsgType)
        co_return;
    const QString roomId = *content.roomId;
    switch (*content.chatMsgType) {
    case 0:
    case 1:
    case 7:
    case 8:
    case 9:
        co_await ensureAgentLiveSessionSnap(roomId, content.sessionId);
        break;
    case 2:
        handleTyping(frame);
        break;
    case 10:
        co_await handleRead(frame, roomId);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        // The room comes first, in a transaction of its own, with the session id on the friend
        // row; saveChatMessage then finds that friend and leaves it unchanged. Should the save be
        // refused or fail, the room stays.
        co_await ensureAgentLiveSessionSnap(roomId, content.sessionId);
        co_await saveChatMessage(incomingMessage(frame, content, agentLocalType(*content.chatMsgType), true));
        break;
    default:
        break;
    }
}

QCoro::Task<std::optional<SelectSnapListResult>> WsChatMessageAdapter::ensureAgentLiveSessionSnap(
    QString roomId, std::optional<QString> sessionId, std::optional<QString> avatar, std::optional<QString> displayName)
{
    const QString peer = supportFriendId(roomId);
    // A display name of blanks is trimmed to nothing and counts as missing, so the default agent
    // name takes its place.
    const QString name = displayName ? displayName->trimmed() : QString();
    const std::shared_ptr<ChatDatabase> db = DependencyContainer::instance().find<ChatDatabase>();
    // No conditional expression inside a co_await expression: GCC 12
    // destroys the temporaries of its branches twice.
    const QString agentName = name.isEmpty() ? keyText(QStringLiteral("SupportAgent")) : name;
    // The session id goes into createUserId. With updateExisting true a later session replaces the
    // stored one, while a missing avatar or session id keeps the old value.
    const FriendOptions options{avatar ? avatar->trimmed() : QString(), sessionId.value_or(QString()), true};
    co_await prepareRoom(*db, roomId, peer, agentName, options);
    co_return co_await db->selectSnapById(roomId);
}

} // namespace tavrin
