#pragma once

#include "app/dataSdk/models/support/app_ticket_attachment_save_dto.h"
#include "app/utils/ids/client_message_id.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// A new support ticket.
struct AppTicketSubmitDTO {
    // the issue type picked
    std::optional<QString> category{};
    // "normal" or "urgent"
    std::optional<QString> priority{};
    // null when the user left it blank
    std::optional<QString> relatedRefNo{};
    std::optional<QString> title{};
    // the description
    std::optional<QString> content{};
    // "app_" followed by the current time in microseconds since the epoch
    std::optional<ClientMessageId> clientMsgId{};
    // empty when there are no screenshots
    QList<AppTicketAttachmentSaveDTO> attachments{};

    JsonObject toJson() const;
};

} // namespace tavrin
