#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The message-type codes of social chat frames (action SOCIAL).
class SocialWsChatProtocol {
public:
    static constexpr int applyFriend = 0;
    static constexpr int applyFriendSuccess = 1;
    static constexpr int createChat = 3;
    static constexpr int createChatGroup = 4;
    static constexpr int userJoin = 8;
    static constexpr int typing = 9;
    static constexpr int image = 10;
    static constexpr int text = 11;
    static constexpr int audio = 12;
    static constexpr int video = 13;
    static constexpr int userCard = 14;
    static constexpr int groupCard = 15;
    static constexpr int file = 16;
    static constexpr int replyRoom = 20;
    static constexpr int read = 21;

    // The code of a frame's raw "msgType": an integer, a number cut toward
    // zero, a text holding an integer, or a code name (trimmed, upper-cased,
    // "-" and blanks read as "_"); none otherwise.
    static std::optional<int> parseMsgType(const JsonValue &value);
};

} // namespace tavrin
