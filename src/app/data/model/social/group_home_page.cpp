#include "app/data/model/social/group_home_page.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kGroupHomePageFields{
    field(u"id", &GroupHomePage::id),
    field(u"groupName", &GroupHomePage::groupName),
    field(u"groupAvatar", &GroupHomePage::groupAvatar),
    field(u"createUserId", &GroupHomePage::createUserId),
    field(u"description", &GroupHomePage::description),
    field(u"link", &GroupHomePage::link),
    field(u"level", &GroupHomePage::level),
    field(u"count", &GroupHomePage::count),
    field(u"memberList", &GroupHomePage::memberList),
    field(u"createTime", &GroupHomePage::createTime),
    field(u"joinApproval", &GroupHomePage::joinApproval),
    field(u"privateChatApproval", &GroupHomePage::privateChatApproval),
    field(u"canJoin", &GroupHomePage::canJoin),
    field(u"isInGroup", &GroupHomePage::isInGroup),
};

} // namespace

JsonObject GroupHomePage::toJson() const { return writeFields(kGroupHomePageFields, *this); }

} // namespace tavrin
