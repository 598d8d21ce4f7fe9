#pragma once

#include "app/utils/ids/room_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// A live chat session with the service desk; the support centre opens the
// chat room it names. Its numbers arrive as numbers or numeric texts; its
// user and room ids are numbers too, held as ids of their number's text.
struct CmsLiveSessionDTO {
    std::optional<qint64> sessionId{};
    std::optional<qint64> mmId{};
    // the customer
    std::optional<UserId> userId{};
    std::optional<qint64> agentId{};
    std::optional<UserId> agentUserId{};
    // the chat room of the session
    std::optional<RoomId> roomId{};
    std::optional<qint64> status{};
    std::optional<QString> message{};
    std::optional<QDateTime> gmtCreate{};
    std::optional<QDateTime> gmtUpdate{};

    static CmsLiveSessionDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
