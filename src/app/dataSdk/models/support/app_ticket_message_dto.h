#pragma once

#include "app/utils/ids/client_message_id.h"
#include "app/utils/ids/ticket_id.h"
#include "app/utils/ids/ticket_message_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One message of a ticket's conversation.
struct AppTicketMessageDTO {
    std::optional<TicketMessageId> id{};
    std::optional<TicketId> ticketId{};
    // the customer or an agent-side sender
    std::optional<QString> senderType{};
    std::optional<QString> senderId{};
    std::optional<QString> visibility{};
    std::optional<QString> messageType{};
    std::optional<QString> content{};
    // structured content as JSON text
    std::optional<QString> contentJson{};
    // the id the sending client gave the message
    std::optional<ClientMessageId> clientMsgId{};
    std::optional<QDateTime> gmtCreate{};
    std::optional<QDateTime> gmtUpdate{};

    static AppTicketMessageDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
