#pragma once

#include "app/dataSdk/models/support/app_ticket_attachment_save_dto.h"
#include "app/utils/ids/client_message_id.h"
#include "app/utils/ids/ticket_id.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The customer's reply to a ticket.
struct AppTicketReplyDTO {
    // the ticket's id
    std::optional<TicketId> id{};
    // the reply, trimmed, not empty
    std::optional<QString> content{};
    // "app_reply_" followed by the current time in microseconds since the epoch
    std::optional<ClientMessageId> clientMsgId{};
    // the reply page sends an empty list
    QList<AppTicketAttachmentSaveDTO> attachments{};

    JsonObject toJson() const;
};

} // namespace tavrin
