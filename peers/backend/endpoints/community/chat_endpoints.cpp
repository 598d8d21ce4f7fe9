/*
 * Answers the demo user's rooms and chat records from a shared CommunityState, and opens private
 * rooms. Each route limits itself to rooms the user is a member of, either by skipping the others
 * with isMine() or by refusing them in myRoom(). Records lie in one list for all rooms, so
 * recordsOf() picks out those of a room before they are paged or the latest is taken. Private
 * rooms are stored without name or image; both are taken from the other member when answering.
 */
#include "backend/endpoints/community/chat_endpoints.h"

#include "backend/demo/demo_account.h"
#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_lookup.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

#include <algorithm>

namespace tavrin {

namespace {

using J = CommunityJson;

bool isMine(const SocialRoom &room)
{
    return room.memberIds.contains(DemoAccount::userId());
}

// An unknown room and one the user is not in give the same refusal, so the answer does not reveal
// that the room exists.
SocialRoom &myRoom(CommunityState &state, const QString &roomId)
{
    SocialRoom *room = state.social.room(roomId);
    if (!room || !isMine(*room))
        throw AppRefusal{BackendCode::notFound, QStringLiteral("Chat room not found")};
    return *room;
}

// The other member of a private room.
QString peerOf(const SocialRoom &room)
{
    // Gives an empty id when the user is the only member.
    for (const QString &member : room.memberIds) {
        if (member != DemoAccount::userId())
            return member;
    }
    return {};
}

JsonObject roomInfo(const CommunityState &state, const SocialRoom &room)
{
    JsonArray members;
    for (const QString &member : room.memberIds)
        members.append(J::object({{"userId", member},
                                  {"nickname", CommunityLookup::nickname(state, member)},
                                  {"avatar", CommunityLookup::avatar(state, member)},
                                  {"role", member == room.hostId ? 1 : 0}}));
    // A private room appears under the other member's name and avatar, so it follows changes to
    // that profile. Other rooms show their own name and image.
    const bool isPrivate = room.type == SocialRoom::privateRoom;
    return J::object({
        {"roomId", room.roomId},
        {"roomType", room.type},
        {"roomName", isPrivate ? CommunityLookup::nickname(state, peerOf(room)) : room.name},
        {"roomImg", isPrivate ? CommunityLookup::avatar(state, peerOf(room)) : room.image},
        {"notice", J::textOrNull(room.notice)},
        {"hostId", room.hostId},
        {"masterId", room.hostId},
        {"members", members},
    });
}

JsonObject record(const SocialChatRecord &record)
{
    return J::object({
        {"id", record.id},
        {"roomId", record.roomId},
        {"senderId", record.senderId},
        {"type", record.type},
        {"content", record.content},
        {"clientMsgId", J::textOrNull(record.clientMsgId)},
        {"replyTo", J::textOrNull(record.replyTo)},
        {"gmtSend", J::timeText(record.sentAt)},
        {"sendTimestamp", record.sentAt},
        {"unreadCount", 0},
    });
}

// The pointers refer into the stored records and hold only while that list is not changed; the
// callers here use them up within the same request.
QList<const SocialChatRecord *> recordsOf(const CommunityState &state, const QString &roomId)
{
    QList<const SocialChatRecord *> found;
    for (const SocialChatRecord &r : state.social.records) {
        if (r.roomId == roomId)
            found.append(&r);
    }
    return found;
}

// A message id of the query, which must be numeric as the server's are.
std::optional<qint64> messageId(const RequestFields &query, QStringView key)
{
    const std::optional<QString> text = query.text(key);
    // A missing or blank id means no bound on that side and is not an error.
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // A number too large for 64 bits also clears ok and is refused like any other malformed id.
    const qint64 id = text->trimmed().toLongLong(&ok);
    if (!ok)
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"%1\" must be a message id").arg(key)};
    return id;
}

JsonValue recordPage(const AppCall &call, CommunityState &state)
{
    const AppPage page = AppPage::read(call);
    const RequestFields query = page.queryFields();
    const SocialRoom &room = myRoom(state, query.requiredText(u"roomId"));
    const std::optional<qint64> after = messageId(query, u"afterId");
    const std::optional<qint64> before = messageId(query, u"beforeId");
    QList<const SocialChatRecord *> chosen;
    for (const SocialChatRecord *r : recordsOf(state, room.roomId)) {
        // Ids are stored as text but compared as numbers; as text, "10" would sort before "9".
        const qint64 id = r->id.toLongLong();
        // Both bounds are exclusive and may be combined. With records 1 to 5, afterId 2 gives 3,
        // 4, 5 and beforeId 4 gives 3, 2, 1; afterId 1 with beforeId 5 gives 2, 3, 4.
        if ((!after || id > *after) && (!before || id < *before))
            chosen.append(r);
    }
    // The presence of afterId alone decides the order, so a terminal catching up reads forward
    // from the last record it has.
    const bool oldestFirst = after.has_value();
    std::sort(chosen.begin(), chosen.end(), [&](const SocialChatRecord *a, const SocialChatRecord *b) {
        return oldestFirst ? a->id.toLongLong() < b->id.toLongLong() : a->id.toLongLong() > b->id.toLongLong();
    });
    JsonArray items;
    for (const SocialChatRecord *r : chosen)
        items.append(record(*r));
    return page.of(items);
}

JsonValue createChat(const AppCall &call, CommunityState &state)
{
    const SocialUser &target = CommunityLookup::user(state, call.body().requiredText(u"targetUserId"));
    if (target.userId == DemoAccount::userId())
        throw AppRefusal{BackendCode::notAllowed, QStringLiteral("You cannot chat with yourself")};
    // An existing private room is reused, so asking again for the same user answers the same
    // roomId instead of adding a second room.
    SocialRoom *room = state.social.privateRoomWith(target.userId);
    if (!room) {
        state.social.rooms.append(SocialRoom{state.social.newId(),
                                             SocialRoom::privateRoom,
                                             QString(),
                                             QString(),
                                             QString(),
                                             DemoAccount::userId(),
                                             {DemoAccount::userId(), target.userId},
                                             0});
        // Taken after the append, because the append may move the list's elements. It refers to
        // the room just added.
        room = &state.social.rooms.last();
    }
    return J::object({{"roomId", room->roomId}, {"type", room->type}, {"targetUserId", target.userId}});
}

} // namespace

void ChatEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("chat/sync-state"), [state](const AppCall &) -> JsonValue {
        JsonArray states;
        for (const SocialRoom &room : state->social.rooms) {
            if (!isMine(room))
                continue;
            const QList<const SocialChatRecord *> records = recordsOf(*state, room.roomId);
            // Takes the last record in stored order without sorting, so the list must keep a
            // room's records oldest first. A room without records answers null for both the latest
            // id and the latest record.
            const SocialChatRecord *latest = records.isEmpty() ? nullptr : records.last();
            states.append(J::object({{"roomId", room.roomId},
                                     {"latestMsgId", latest ? JsonValue(latest->id) : JsonValue()},
                                     {"unreadCount", room.unreadCount},
                                     {"latestRecord", latest ? JsonValue(record(*latest)) : JsonValue()},
                                     {"roomInfo", roomInfo(*state, room)}}));
        }
        return states;
    });
    routes.post(QStringLiteral("chat/rooms"), [state](const AppCall &) -> JsonValue {
        JsonArray rooms;
        for (const SocialRoom &room : state->social.rooms) {
            if (isMine(room))
                rooms.append(roomInfo(*state, room));
        }
        return rooms;
    });
    routes.post(QStringLiteral("chat/records"), [state](const AppCall &call) { return recordPage(call, *state); });
    routes.post(QStringLiteral("chat/create-chat"), [state](const AppCall &call) { return createChat(call, *state); });
}

} // namespace tavrin
