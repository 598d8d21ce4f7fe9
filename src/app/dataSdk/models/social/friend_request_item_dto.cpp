#include "app/dataSdk/models/social/friend_request_item_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"

#include <array>

namespace tavrin {

namespace {

// The first text among the inner keys of the nested records that may hold
// the requester, searched record by record in this order.
std::optional<QString> nestedRequesterText(const JsonObject &json, KeyAliases innerKeys)
{
    for (QStringView container : {u"fromUser", u"applicant", u"requestUser", u"requester", u"user"}) {
        const JsonValue *value = json.find(container);
        if (!value || !value->isObject())
            continue;
        if (std::optional<QString> text = lenient_fields::firstTextOf(value->asObject(), innerKeys))
            return text;
    }
    return std::nullopt;
}

// A requester field: the top-level keys win whenever they give a text,
// then the nested records' inner keys.
template <typename Member, typename InnerKeys>
constexpr auto requesterField(QStringView key, Member FriendRequestItemDTO::*member, InnerKeys innerKeys)
{
    return field(key, member)
        .readBy([innerKeys](const ModelReader &r, QStringView own, KeyAliases also) -> std::optional<Member> {
            if (std::optional<Member> text = lenient_fields::firstTextAs<Member>(r, own, also))
                return text;
            if (std::optional<QString> nested =
                    nestedRequesterText(r.json(), KeyAliases(innerKeys.data(), innerKeys.size())))
                return Member(std::move(*nested));
            return std::nullopt;
        })
        .orEmpty();
}

constexpr std::array<QStringView, 2> kRequesterIdKeys{u"userId", u"id"};
constexpr std::array<QStringView, 3> kRequesterNameKeys{u"nickname", u"username", u"name"};
constexpr std::array<QStringView, 3> kRequesterAvatarKeys{u"avatar", u"icon", u"userAvatar"};

constexpr FieldTable kFriendRequestItemFields{
    firstTextField(u"applicationId", &FriendRequestItemDTO::applicationId).alias(u"requestId", u"applyId", u"id"),
    requesterField(u"fromUserId", &FriendRequestItemDTO::fromUserId, kRequesterIdKeys)
        .alias(u"fromId", u"applyUserId", u"applicantUserId", u"applicantId", u"requestUserId", u"requesterUserId",
               u"requesterId", u"sourceUserId", u"userId"),
    firstTextField(u"targetUserId", &FriendRequestItemDTO::targetUserId)
        .alias(u"targetId", u"acceptId", u"receiveUserId", u"receiverUserId"),
    requesterField(u"fromName", &FriendRequestItemDTO::fromName, kRequesterNameKeys)
        .alias(u"applicantName", u"requestUserName", u"requesterName", u"username", u"nickname", u"name"),
    requesterField(u"avatar", &FriendRequestItemDTO::avatar, kRequesterAvatarKeys)
        .alias(u"fromAvatar", u"applicantAvatar", u"requestUserAvatar", u"requesterAvatar", u"icon", u"userAvatar"),
    firstTextField(u"content", &FriendRequestItemDTO::content)
        .alias(u"message", u"applyMessage", u"requestMessage", u"remark"),
    field(u"status", &FriendRequestItemDTO::status).orDefault(0),
    field(u"gmtCreate", &FriendRequestItemDTO::gmtCreate),
    field(u"isRead", &FriendRequestItemDTO::isRead).orDefault(false),
};

} // namespace

FriendRequestItemDTO FriendRequestItemDTO::fromJson(const JsonObject &json)
{
    return readFields<FriendRequestItemDTO>(kFriendRequestItemFields, json);
}

JsonObject FriendRequestItemDTO::toJson() const { return writeFields(kFriendRequestItemFields, *this); }

} // namespace tavrin
