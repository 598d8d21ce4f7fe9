#include "app/dataSdk/models/social/friend_request_item_dto.h"

#include "app/utils/model/json_text_form.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

namespace {

// Where the requester's record may be nested, in search order.
constexpr std::initializer_list<QStringView> kUserContainers = {
    u"fromUser", u"applicant", u"requestUser", u"requester", u"user"};

} // namespace

QString FriendRequestItemDTO::stringValue(const JsonObject &record, Keys keys)
{
    for (QStringView key : keys) {
        const JsonValue *value = record.find(key);
        if (!value || value->isNull())
            continue;
        QString text = jsonTextForm(*value);
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString FriendRequestItemDTO::nestedStringValue(const JsonObject &record, Keys containers, Keys keys)
{
    for (QStringView container : containers) {
        const JsonValue *value = record.find(container);
        if (!value || !value->isObject())
            continue;
        QString text = stringValue(value->asObject(), keys);
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString FriendRequestItemDTO::firstNonEmpty(const QStringList &texts)
{
    for (const QString &text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

FriendRequestItemDTO FriendRequestItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return FriendRequestItemDTO{
        .applicationId = stringValue(json, {u"applicationId", u"requestId", u"applyId", u"id"}),
        // The top-level keys win whenever they give a text.
        .fromUserId = firstNonEmpty({
            stringValue(json, {u"fromUserId", u"fromId", u"applyUserId", u"applicantUserId", u"applicantId",
                               u"requestUserId", u"requesterUserId", u"requesterId", u"sourceUserId", u"userId"}),
            nestedStringValue(json, kUserContainers, {u"userId", u"id"}),
        }),
        .targetUserId = stringValue(json, {u"targetUserId", u"targetId", u"acceptId", u"receiveUserId",
                                           u"receiverUserId"}),
        .fromName = firstNonEmpty({
            stringValue(json, {u"fromName", u"applicantName", u"requestUserName", u"requesterName", u"username",
                               u"nickname", u"name"}),
            nestedStringValue(json, kUserContainers, {u"nickname", u"username", u"name"}),
        }),
        .avatar = firstNonEmpty({
            stringValue(json, {u"avatar", u"fromAvatar", u"applicantAvatar", u"requestUserAvatar",
                               u"requesterAvatar", u"icon", u"userAvatar"}),
            nestedStringValue(json, kUserContainers, {u"avatar", u"icon", u"userAvatar"}),
        }),
        .content = stringValue(json, {u"content", u"message", u"applyMessage", u"requestMessage", u"remark"}),
        .status = r.integer(u"status").orDefault(0),
        .gmtCreate = r.time(u"gmtCreate"),
        .isRead = r.boolean(u"isRead").orDefault(false),
    };
}

JsonObject FriendRequestItemDTO::toJson() const
{
    ModelWriter w;
    w.text(u"applicationId", applicationId)
        .text(u"fromUserId", fromUserId)
        .text(u"targetUserId", targetUserId)
        .text(u"fromName", fromName)
        .text(u"avatar", avatar)
        .text(u"content", content)
        .integer(u"status", status)
        .time(u"gmtCreate", gmtCreate)
        .boolean(u"isRead", isRead);
    return w.object();
}

} // namespace tavrin
