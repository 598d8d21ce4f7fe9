/*
 * Declares the short record returned for a new ticket, with every member optional.
 */
#pragma once

#include "app/utils/ids/ticket_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// The answer to a new ticket.
struct AppTicketCreateResultDTO {
    std::optional<TicketId> id{};
    std::optional<QString> ticketNo{};
    // A number here, while subStatus is text, so the two cannot be compared or stored alike.
    std::optional<qint64> status{};
    std::optional<QString> subStatus{};
    std::optional<QDateTime> gmtCreate{};

    static AppTicketCreateResultDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
