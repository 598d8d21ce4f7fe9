#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// A live chat session with the service desk; the support centre opens the
// chat room it names. Its numbers arrive as numbers or numeric texts.
struct CmsLiveSessionDTO {
    std::optional<qint64> sessionId{};
    std::optional<qint64> mmId{};
    // the customer
    std::optional<qint64> userId{};
    std::optional<qint64> agentId{};
    std::optional<qint64> agentUserId{};
    // the chat room of the session
    std::optional<qint64> roomId{};
    std::optional<qint64> status{};
    std::optional<QString> message{};
    std::optional<QDateTime> gmtCreate{};
    std::optional<QDateTime> gmtUpdate{};

    static CmsLiveSessionDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
