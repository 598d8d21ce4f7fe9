#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavrin {

// The envelope fields of a frame, read and written by the non-generic part
// of WsBaseModel.
struct WsFrameHeader {
    qint64 action = 0;
    qint64 msgType = 0;
    std::optional<QString> fromUserId;
    std::optional<QString> targetUserId;
    QString timestamp;
    QString msgId;

    // Reads "timestamp", "action", "fromUserId", "targetUserId", "msgType"
    // and "msgId" in that order. Throws FormatException when "action" or
    // "msgType" is not a JSON integer.
    static WsFrameHeader read(const JsonObject &frame);
    // Throws what read() throws for the frame, building none of its texts.
    static void check(const JsonObject &frame);
    // The object with the keys in wire order, "content" last.
    JsonObject toJson(JsonValue content) const;
};

namespace wsframe {
// The object under "content"; throws FormatException when it is anything else.
JsonObject contentObject(const JsonObject &frame);
// Reports a frame that could not be read (only its keys and the failure:
// a frame may carry private messages).
void reportUnreadable(const JsonObject &frame, const std::exception &error);
} // namespace wsframe

// A content that is not a JSON object or a text writes its own JSON form.
template <typename T>
concept WsJsonContent = requires(const T &content) {
    { content.toJson() } -> std::convertible_to<JsonValue>;
};

// One frame of the realtime WebSocket, in both directions, generic over its
// content: a JsonObject, a QString or a model with toJson().
template <typename T>
class WsBaseModel {
public:
    using ContentFactory = std::function<T(const JsonObject &)>;

    qint64 action = 0;
    qint64 msgType = 0;
    std::optional<QString> fromUserId;
    std::optional<QString> targetUserId;
    QString timestamp;
    QString msgId;
    T content{};

    // Reads a decoded frame; "content" must be a JSON object and goes
    // through contentFactory. Any failure (the factory's included) is
    // reported and thrown again.
    static WsBaseModel fromJson(const JsonObject &frame, const ContentFactory &contentFactory)
    {
        try {
            T content = contentFactory(wsframe::contentObject(frame));
            WsFrameHeader header = WsFrameHeader::read(frame);
            return WsBaseModel{header.action,
                               header.msgType,
                               std::move(header.fromUserId),
                               std::move(header.targetUserId),
                               std::move(header.timestamp),
                               std::move(header.msgId),
                               std::move(content)};
        } catch (const std::exception &error) {
            wsframe::reportUnreadable(frame, error);
            throw;
        }
    }

    // The content alone, for handlers that use nothing of the envelope: the
    // same checks, failures and report as fromJson, without copying the
    // envelope's texts.
    static T contentFromJson(const JsonObject &frame, const ContentFactory &contentFactory)
    {
        try {
            T content = contentFactory(wsframe::contentObject(frame));
            WsFrameHeader::check(frame);
            return content;
        } catch (const std::exception &error) {
            wsframe::reportUnreadable(frame, error);
            throw;
        }
    }

    // The frame's JSON object, keys in wire order; absent ids are null.
    // A model content that fails to write throws.
    JsonObject toJson() const
    {
        const WsFrameHeader header{action, msgType, fromUserId, targetUserId, timestamp, msgId};
        return header.toJson(contentJson());
    }

private:
    JsonValue contentJson() const
    {
        if constexpr (std::is_same_v<T, JsonObject> || std::is_same_v<T, QString> || std::is_same_v<T, JsonValue>) {
            return JsonValue(content);
        } else {
            static_assert(WsJsonContent<T>, "a frame content needs a JSON form (toJson)");
            return JsonValue(content.toJson());
        }
    }
};

} // namespace tavrin
