/*
 * Converts room snapshots between database rows, full values and companions whose absent columns
 * are left out of the SQL.
 */
#include "app/data/chat_store/chat_snap_info_data.h"

namespace tavrin {

ChatSnapInfoData ChatSnapInfoData::fromRow(const SqlColumns &row)
{
    const SqlRowReader r(row);
    ChatSnapInfoData d;
    d.id = r.text(QStringLiteral("id"));
    d.userId = r.text(QStringLiteral("userId"));
    d.lastMsgId = r.text(QStringLiteral("lastMsgId"));
    d.isFixedTop = r.flag(QStringLiteral("isFixedTop"));
    d.isMute = r.flag(QStringLiteral("isMute"));
    d.createTime = r.time(QStringLiteral("createTime"));
    d.isHiden = r.flag(QStringLiteral("isHiden"));
    return d;
}

ChatSnapInfoCompanion ChatSnapInfoData::toCompanion() const
{
    // Filled by position: isFixedTop and isMute are both flags, so swapping them would still
    // compile.
    return ChatSnapInfoCompanion{id, userId, lastMsgId, isFixedTop, isMute, createTime, isHiden};
}

// The names are used as SQL text and must match chatSnapInfo, including the spelling of isHiden.
SqlColumns ChatSnapInfoCompanion::columns() const
{
    SqlColumns c;
    addColumn(c, QStringLiteral("id"), id);
    addColumn(c, QStringLiteral("userId"), userId);
    addColumn(c, QStringLiteral("lastMsgId"), lastMsgId);
    addColumn(c, QStringLiteral("isFixedTop"), isFixedTop);
    addColumn(c, QStringLiteral("isMute"), isMute);
    addColumn(c, QStringLiteral("createTime"), createTime);
    addColumn(c, QStringLiteral("isHiden"), isHiden);
    return c;
}

} // namespace tavrin
