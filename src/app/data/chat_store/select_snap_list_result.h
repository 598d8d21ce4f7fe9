#pragma once

#include "app/data/chat_store/chat_record_data.h"
#include "app/data/chat_store/chat_snap_info_data.h"
#include "app/data/chat_store/friend_info_data.h"

#include <optional>

namespace tavrin {

// One room of the chat list: its snapshot joined with the peer's friend
// record and the room's last message, each of which may be missing.
struct SelectSnapListResult {
    ChatSnapInfoData snap;
    std::optional<FriendInfoData> friendInfo;
    std::optional<ChatRecordData> lastMessage;
};

} // namespace tavrin
