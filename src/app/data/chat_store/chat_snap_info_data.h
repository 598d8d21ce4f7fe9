#pragma once

#include "app/data/chat_store/sql_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

struct ChatSnapInfoCompanion;

// A room snapshot (a row of chatSnapInfo): `id` the room id, `userId` the
// peer (a user, a group or the support pseudo peer).
struct ChatSnapInfoData {
    QString id;
    QString userId;
    QString lastMsgId;
    bool isFixedTop = false;
    bool isMute = false;
    QDateTime createTime;
    bool isHiden = false;

    static ChatSnapInfoData fromRow(const SqlColumns &row);
    ChatSnapInfoCompanion toCompanion() const;
};

struct ChatSnapInfoCompanion {
    std::optional<QString> id;
    std::optional<QString> userId;
    std::optional<QString> lastMsgId;
    std::optional<bool> isFixedTop;
    std::optional<bool> isMute;
    std::optional<QDateTime> createTime;
    std::optional<bool> isHiden;

    SqlColumns columns() const;
};

} // namespace tavrin
