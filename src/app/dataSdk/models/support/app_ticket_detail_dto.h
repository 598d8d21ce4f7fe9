/*
 * Declares the full ticket record. Single values are optional, while the files and messages are
 * plain lists held by value, so copying the record copies them too as far as its users can tell.
 */
#pragma once

#include "app/dataSdk/models/support/app_ticket_attachment_dto.h"
#include "app/dataSdk/models/support/app_ticket_message_dto.h"
#include "app/utils/ids/ticket_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One support ticket with its conversation and files.
struct AppTicketDetailDTO {
    std::optional<TicketId> id{};
    std::optional<QString> ticketNo{};
    std::optional<QString> source{};
    std::optional<QString> category{};
    std::optional<QString> problemType{};
    // read from priorityKey, else priority; written as priority
    std::optional<QString> priorityKey{};
    std::optional<qint64> status{};
    std::optional<QString> subStatus{};
    std::optional<QString> waitingOn{};
    std::optional<QString> title{};
    std::optional<QString> content{};
    std::optional<QString> relatedRefNo{};
    // the agent who owns the ticket
    std::optional<QString> ownerName{};
    // Testing this optional by itself asks whether a value is present, not whether it is true: a
    // held false still passes. Use value_or(false) or compare the value; the same goes for
    // isWaitingCustomer.
    std::optional<bool> isOverdue{};
    std::optional<bool> isWaitingCustomer{};
    // An empty list is the only way to show that there are no files, so it cannot tell "none" from
    // "not sent".
    QList<AppTicketAttachmentDTO> attachments{};
    QList<AppTicketMessageDTO> messages{};
    std::optional<QDateTime> firstReplyAt{};
    std::optional<QDateTime> lastReplyAt{};
    std::optional<QDateTime> lastCustomerReplyAt{};
    std::optional<QDateTime> lastAgentReplyAt{};
    std::optional<QDateTime> gmtCreate{};
    std::optional<QDateTime> gmtUpdate{};

    static AppTicketDetailDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
