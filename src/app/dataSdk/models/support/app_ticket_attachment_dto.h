#pragma once

#include "app/utils/ids/ticket_id.h"
#include "app/utils/ids/ticket_message_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One file attached to a ticket.
struct AppTicketAttachmentDTO {
    std::optional<QString> id{};
    std::optional<TicketId> ticketId{};
    // the message the file belongs to
    std::optional<TicketMessageId> messageId{};
    std::optional<QString> fileName{};
    std::optional<QString> fileUrl{};
    // storage key of the file
    std::optional<QString> objectKey{};
    std::optional<QString> mimeType{};
    std::optional<QString> type{};
    // bytes
    std::optional<qint64> fileSize{};
    std::optional<QString> uploadedByType{};
    std::optional<QString> uploadedById{};
    std::optional<QDateTime> gmtCreate{};

    static AppTicketAttachmentDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
