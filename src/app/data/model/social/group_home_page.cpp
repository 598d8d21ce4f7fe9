#include "app/data/model/social/group_home_page.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject GroupHomePage::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"groupName", groupName)
        .text(u"groupAvatar", groupAvatar)
        .text(u"createUserId", createUserId)
        .text(u"description", description)
        .text(u"link", link)
        .integer(u"level", level)
        .integer(u"count", count)
        .list(u"memberList", memberList)
        .text(u"createTime", createTime)
        .boolean(u"joinApproval", joinApproval)
        .boolean(u"privateChatApproval", privateChatApproval)
        .boolean(u"canJoin", canJoin)
        .boolean(u"isInGroup", isInGroup);
    return w.object();
}

} // namespace tavrin
