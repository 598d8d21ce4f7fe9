#pragma once

#include "app/dataSdk/enums/web_socket_action_type_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// What one outbound chat frame hands to WebSocketService::send: the
// action, the msgType, the content (keys in wire order), and the optional
// msgId and targetUserId. The builders are pure, so the exact frames are
// testable without a socket; they give none when the frame must not be
// sent.
struct WsChatOutboundFrame {
    WebSocketActionTypeEnum action = WebSocketActionTypeEnum::social;
    int msgType = 0;
    JsonObject content;
    std::optional<QString> msgId;
    std::optional<QString> targetUserId;

    struct PrivateOptions {
        QString cover = {};
        int height = 0;
        QString replyId = {};
        QString roomId = {};
        QString sessionId = {};
        int width = 0;
    };
    struct GroupOptions {
        QString cover = {};
        QString extend = {};
        int height = 0;
        QString receiverId = {};
        QString replyId = {};
        QString roomId = {};
        int width = 0;
    };

    // A one-to-one message, or a support message when the target begins
    // with "support_". An empty clientMsgId becomes a new UUID; an empty
    // room id is derived from the two user ids.
    static std::optional<WsChatOutboundFrame> privateMessage(QString clientMsgId, const QString &targetUserId,
                                                             const QString &content, const QString &localType,
                                                             const PrivateOptions &options,
                                                             const std::optional<QString> &signedInUserId);
    static std::optional<WsChatOutboundFrame> groupMessage(const QString &groupId, QString clientMsgId,
                                                           const QString &content, const QString &localType,
                                                           const GroupOptions &options);
    // A read receipt up to and including the message id.
    static std::optional<WsChatOutboundFrame> readReceipt(const QString &peerUserId, bool isSupport,
                                                          const QString &messageId, const QString &roomId,
                                                          const QString &sessionId);
};

} // namespace tavrin
