#pragma once

#include "app/dataSdk/ws/chat/ws_chat_outbound_frame.h"

#include <functional>
#include <optional>

namespace tavrin {

// Hands one chat frame to the socket's send (WebSocketService::send);
// false without a frame or when the send refused it. A chat message that
// left on the socket is announced with WsSendMsgEvent; read receipts are
// not (announce false).
using ChatFrameSend = std::function<bool(const WsChatOutboundFrame &frame)>;
bool sendChatFrame(const std::optional<WsChatOutboundFrame> &frame, const ChatFrameSend &send, bool announce);

} // namespace tavrin
