/*
 * Holds a friendInfo row in two forms, one with plain values for reading and one with optional
 * values for writing. A record read by fromRow can be passed to insert, and the resulting
 * companion's columns method gives the names and values to write. Both structs list the same
 * fields in the same order, which insert relies on.
 */
#pragma once

#include "app/data/chat_store/sql_value.h"

#include <QString>

#include <optional>

namespace tavrin {

struct FriendInfoCompanion;

// A friend or group record (a row of friendInfo), keyed by the friend's or
// group's id.
struct FriendInfoData {
    QString id;
    QString friendId;
    QString friendName;
    QString friendAvatar;
    QString email;
    bool gender = false;
    QString friendDescription;
    bool isFriend = false;
    QString remark;
    bool isGroup = false;
    QString createUserId;
    qint64 groupCount = 0;
    bool joinApproval = false;
    bool privateChatApproval = false;
    bool canJoin = false;

    static FriendInfoData fromRow(const SqlColumns &row);
};

// An unset field leaves its column out of the write, which differs from a field set to false, 0 or
// empty text.
struct FriendInfoCompanion {
    std::optional<QString> id;
    std::optional<QString> friendId;
    std::optional<QString> friendName;
    std::optional<QString> friendAvatar;
    std::optional<QString> email;
    std::optional<bool> gender;
    std::optional<QString> friendDescription;
    std::optional<bool> isFriend;
    std::optional<QString> remark;
    std::optional<bool> isGroup;
    std::optional<QString> createUserId;
    std::optional<qint64> groupCount;
    std::optional<bool> joinApproval;
    std::optional<bool> privateChatApproval;
    std::optional<bool> canJoin;

    // The companion with every column given.
    static FriendInfoCompanion insert(const FriendInfoData &row);
    SqlColumns columns() const;
};

} // namespace tavrin
