/*
 * Manages groups and keeps each one in step with its chat room: members, name and owner are stored
 * in both, so a change to the group is repeated on the room found by roomId. Most operations start
 * with myGroup, which admits only groups the demo user belongs to, while a join request uses
 * anyGroup because it concerns a group the user is not in. Deleting also clears the room and its
 * records.
 */
#include "backend/endpoints/community/group_endpoints.h"

#include "backend/demo/demo_account.h"
#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

using J = CommunityJson;

// Finds a group regardless of membership, for callers that check membership themselves.
SocialGroup &anyGroup(CommunityState &state, const QString &groupId)
{
    SocialGroup *group = state.social.group(groupId);
    if (!group)
        throw AppRefusal{BackendCode::notFound, QStringLiteral("Group not found")};
    return *group;
}

// A group the demo user is in.
SocialGroup &myGroup(CommunityState &state, const QString &groupId)
{
    SocialGroup &group = anyGroup(state, groupId);
    // Not being a member gives the same answer as an unknown id, so the reply does not reveal that
    // the group exists.
    if (!group.memberIds.contains(DemoAccount::userId()))
        throw AppRefusal{BackendCode::notFound, QStringLiteral("Group not found")};
    return group;
}

// Writes a group with its full member list. The role is derived from ownerId on each call, 1 for
// the owner and 0 for the others, so a change of owner needs no update of the members.
JsonObject groupJson(const SocialGroup &group)
{
    JsonArray members;
    // No joining time is kept per member, so each one carries the creation time of the group.
    for (const QString &member : group.memberIds)
        members.append(J::object({{"userId", member},
                                  {"role", member == group.ownerId ? 1 : 0},
                                  {"status", 0},
                                  {"gmtCreate", J::timeText(group.createdAt)}}));
    return J::object({
        {"groupId", group.groupId},
        {"roomId", group.roomId},
        {"groupName", group.name},
        {"ownerId", group.ownerId},
        {"status", group.status},
        {"members", members},
        {"gmtCreate", J::timeText(group.createdAt)},
    });
}

// Reads the ids to add and guarantees a list with at least one entry. Whether the ids belong to
// friends is left to the caller.
QStringList memberIds(const RequestFields &body)
{
    const JsonValue value = body.object().value(u"memberIds");
    QStringList ids;
    for (const JsonValue &id : value.toArray()) {
        // One wrong entry refuses the whole request: a list holding a text and the number 7 adds
        // nobody.
        if (!id.isString())
            throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"memberIds\" must be a list of user ids")};
        ids.append(id.asString());
    }
    // Covers a missing key, a value that is not a list and an empty list, for which the loop above
    // has no entry to refuse.
    if (!value.isArray() || ids.isEmpty())
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"memberIds\" must be a list of user ids")};
    return ids;
}

JsonValue addFriends(const AppCall &call, CommunityState &state)
{
    const RequestFields body = call.body();
    SocialGroup &group = myGroup(state, body.requiredText(u"groupId"));
    const QStringList ids = memberIds(body);
    // All ids are checked before the first one is added, so a refusal cannot leave the group half
    // changed.
    for (const QString &id : ids) {
        if (!state.social.isFriend(id))
            throw AppRefusal{BackendCode::notAllowed, QStringLiteral("Only friends can be added to a group")};
    }
    SocialRoom *room = state.social.room(group.roomId);
    for (const QString &id : ids) {
        // Skips existing members, and also an id sent twice: by its second turn it is already in
        // the group.
        if (group.memberIds.contains(id))
            continue;
        group.memberIds.append(id);
        // The room's list must grow with the group's; a group without a room still gets its
        // members.
        if (room)
            room->memberIds.append(id);
    }
    return true;
}

JsonValue leave(const AppCall &call, CommunityState &state)
{
    SocialGroup &group = myGroup(state, call.body().requiredText(u"id"));
    const QString me = DemoAccount::userId();
    // The user has to be removed before the next owner is picked, or the first member could be the
    // one leaving.
    group.memberIds.removeAll(me);
    // Ownership passes to the first remaining member: if the owner leaves a list of owner, A and
    // B, A takes over. With nobody left, value(0) gives an empty id and the empty group remains
    // stored.
    if (group.ownerId == me)
        group.ownerId = group.memberIds.value(0);
    if (SocialRoom *room = state.social.room(group.roomId)) {
        room->memberIds.removeAll(me);
        // The host always follows the group's owner, whether or not the owner has just changed.
        room->hostId = group.ownerId;
    }
    return true;
}

JsonValue deleteGroup(const AppCall &call, CommunityState &state)
{
    const SocialGroup &group = myGroup(state, call.body().requiredText(u"id"));
    if (group.ownerId != DemoAccount::userId())
        throw AppRefusal{BackendCode::notAllowed, QStringLiteral("Only the group's owner can delete it")};
    // Both ids are copied because the group reference points into the list that is shrunk below,
    // and the predicates need the ids while entries move.
    const QString groupId = group.groupId;
    const QString roomId = group.roomId;
    // The records go as well, since they refer to the room only by its id and would be left
    // without one.
    state.social.records.removeIf([&](const SocialChatRecord &r) { return r.roomId == roomId; });
    state.social.rooms.removeIf([&](const SocialRoom &r) { return r.roomId == roomId; });
    state.social.groups.removeIf([&](const SocialGroup &g) { return g.groupId == groupId; });
    return true;
}

} // namespace

void GroupEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("chat/sync-chat-data"), [state](const AppCall &) -> JsonValue {
        JsonArray groups;
        for (const SocialGroup &group : state->social.groups) {
            // Other groups exist in the state but are left out, so a group disappears from this
            // answer once the user has left it.
            if (group.memberIds.contains(DemoAccount::userId()))
                groups.append(groupJson(group));
        }
        return groups;
    });
    routes.post(QStringLiteral("chat/apply-group-join"), [state](const AppCall &call) -> JsonValue {
        const RequestFields body = call.body();
        const SocialGroup &group = anyGroup(*state, body.requiredText(u"groupId"));
        if (group.memberIds.contains(DemoAccount::userId()))
            throw AppRefusal{BackendCode::notAllowed, QStringLiteral("You are already in this group")};
        // This only records the wish to join; the member list is not changed.
        state->social.groupJoinRequests.append(
            {group.groupId, DemoAccount::userId(), body.text(u"remark").value_or(QString())});
        return true;
    });
    routes.post(QStringLiteral("chat/add-friend-to-group"),
                [state](const AppCall &call) { return addFriends(call, *state); });
    routes.post(QStringLiteral("chat/modify-group-name"), [state](const AppCall &call) -> JsonValue {
        const RequestFields body = call.body();
        SocialGroup &group = myGroup(*state, body.requiredText(u"groupId"));
        // A missing name is refused before the assignment, so the old name stays in both places.
        group.name = body.requiredText(u"groupName");
        // The room holds its own copy of the name, which would go stale without this.
        if (SocialRoom *room = state->social.room(group.roomId))
            room->name = group.name;
        return true;
    });
    routes.post(QStringLiteral("chat/leave-group"), [state](const AppCall &call) { return leave(call, *state); });
    routes.post(QStringLiteral("chat/delete-group"),
                [state](const AppCall &call) { return deleteGroup(call, *state); });
}

} // namespace tavrin
