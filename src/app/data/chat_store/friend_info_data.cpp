/*
 * Converts friendInfo rows into structs and structs back into column lists. Reading goes through
 * SqlRowReader by column name, so the order of the select list does not matter. Writing takes two
 * steps: insert fills a companion from a whole record, and columns then lists the fields that hold
 * a value. The column names are spelled out separately for each direction and have to agree.
 */
#include "app/data/chat_store/friend_info_data.h"

namespace tavrin {

FriendInfoData FriendInfoData::fromRow(const SqlColumns &row)
{
    const SqlRowReader r(row);
    FriendInfoData d;
    d.id = r.text(QStringLiteral("id"));
    d.friendId = r.text(QStringLiteral("friendId"));
    d.friendName = r.text(QStringLiteral("friendName"));
    d.friendAvatar = r.text(QStringLiteral("friendAvatar"));
    d.email = r.text(QStringLiteral("email"));
    d.gender = r.flag(QStringLiteral("gender"));
    d.friendDescription = r.text(QStringLiteral("friendDescription"));
    d.isFriend = r.flag(QStringLiteral("isFriend"));
    d.remark = r.text(QStringLiteral("remark"));
    d.isGroup = r.flag(QStringLiteral("isGroup"));
    d.createUserId = r.text(QStringLiteral("createUserId"));
    d.groupCount = r.integer(QStringLiteral("groupCount"));
    d.joinApproval = r.flag(QStringLiteral("joinApproval"));
    d.privateChatApproval = r.flag(QStringLiteral("privateChatApproval"));
    d.canJoin = r.flag(QStringLiteral("canJoin"));
    return d;
}

FriendInfoCompanion FriendInfoCompanion::insert(const FriendInfoData &row)
{
    // The initialiser is positional, so its order must follow the field order of
    // FriendInfoCompanion. Swapping two neighbours of one type, such as friendId and friendName,
    // still compiles but files each value under the other's column.
    return FriendInfoCompanion{row.id,     row.friendId,     row.friendName,   row.friendAvatar,
                               row.email,  row.gender,       row.friendDescription, row.isFriend,
                               row.remark, row.isGroup,      row.createUserId, row.groupCount,
                               row.joinApproval, row.privateChatApproval, row.canJoin};
}

// An unset field is left out, while a set but empty one is kept: a companion with only remark set
// to "" yields one pair, remark with empty text.
SqlColumns FriendInfoCompanion::columns() const
{
    SqlColumns c;
    addColumn(c, QStringLiteral("id"), id);
    addColumn(c, QStringLiteral("friendId"), friendId);
    addColumn(c, QStringLiteral("friendName"), friendName);
    addColumn(c, QStringLiteral("friendAvatar"), friendAvatar);
    addColumn(c, QStringLiteral("email"), email);
    addColumn(c, QStringLiteral("gender"), gender);
    addColumn(c, QStringLiteral("friendDescription"), friendDescription);
    addColumn(c, QStringLiteral("isFriend"), isFriend);
    addColumn(c, QStringLiteral("remark"), remark);
    addColumn(c, QStringLiteral("isGroup"), isGroup);
    addColumn(c, QStringLiteral("createUserId"), createUserId);
    addColumn(c, QStringLiteral("groupCount"), groupCount);
    addColumn(c, QStringLiteral("joinApproval"), joinApproval);
    addColumn(c, QStringLiteral("privateChatApproval"), privateChatApproval);
    addColumn(c, QStringLiteral("canJoin"), canJoin);
    return c;
}

} // namespace tavrin
