#pragma once

#include "app/utils/ids/ticket_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One support ticket of the list.
struct AppTicketDTO {
    std::optional<TicketId> id{};
    // the number shown to the user
    std::optional<QString> ticketNo{};
    std::optional<qint64> status{};
    std::optional<QString> subStatus{};
    // whose turn it is
    std::optional<QString> waitingOn{};
    std::optional<QString> category{};
    std::optional<QString> priority{};
    std::optional<QString> title{};
    std::optional<QString> content{};
    // the order or trade the ticket is about
    std::optional<QString> relatedRefNo{};
    std::optional<qint64> attachmentCount{};
    std::optional<QDateTime> gmtCreate{};
    std::optional<QDateTime> gmtUpdate{};

    static AppTicketDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
