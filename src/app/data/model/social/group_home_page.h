#pragma once

#include "app/data/model/social/member_list.h"
#include "app/utils/ids/group_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The header of the group detail page, built from the local chat database.
// Its texts and flags hold no value where the stored group row has none.
struct GroupHomePage {
    // the group's id
    std::optional<GroupId> id{};
    std::optional<QString> groupName{};
    std::optional<QString> groupAvatar{};
    // the group's creator
    std::optional<UserId> createUserId{};
    std::optional<QString> description{};
    // always empty
    std::optional<QString> link{};
    // the signed-in user's role number in the group, -1 when not a member
    qint64 level = 0;
    // number of members listed
    qint64 count = 0;
    // the members that have stored profile data
    QList<MemberList> memberList{};
    // always empty
    std::optional<QString> createTime{};
    // joining needs approval
    std::optional<bool> joinApproval{};
    // private chats between members need approval
    std::optional<bool> privateChatApproval{};
    std::optional<bool> canJoin{};
    // the signed-in user is a member
    std::optional<bool> isInGroup{};

    JsonObject toJson() const;
};

} // namespace tavrin
