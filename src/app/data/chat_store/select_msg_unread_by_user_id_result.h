#pragma once

#include "app/data/chat_store/chat_record_data.h"
#include "app/data/chat_store/chat_snap_info_data.h"
#include "app/data/chat_store/sql_value.h"

#include <optional>

namespace tavrin {

// One chat with unread messages from others: how many there are, one of
// those records (whichever SQLite's grouping yields) and the chat's room
// snapshot, absent when the chat has none. The queries filter neither
// hidden nor support chats: their callers decide with the snapshot.
struct SelectMsgUnreadByUserIdResult {
    qint64 unReadCount = 0;
    ChatRecordData chatRecord;
    std::optional<ChatSnapInfoData> chatSnapInfo;

    // The select list of the unread queries: the count as "unReadCount",
    // every column of chatRecord as "nested_0.<column>" and of chatSnapInfo
    // as "nested_1.<column>".
    static QString selectList();
    static SelectMsgUnreadByUserIdResult fromRow(const SqlColumns &row);
};

// The rows of the mention query have the same parts; the count counts the
// unread records that mention the user.
using SelectMsgAtUnreadByUserIdResult = SelectMsgUnreadByUserIdResult;

} // namespace tavrin
