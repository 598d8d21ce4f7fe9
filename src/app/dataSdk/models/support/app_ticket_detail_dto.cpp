/*
 * Reads and writes a full ticket, including its nested files and messages, through one table. The
 * nested records have tables of their own, so a change to their keys belongs in their files.
 */
#include "app/dataSdk/models/support/app_ticket_detail_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// priorityKey is the one member whose written key differs from its name: {"priorityKey": "high"}
// is written as {"priority": "high"}, and the alias lets that output be read again. Without the
// alias, a record would lose its priority on a round trip. attachments and messages are plain
// lists with no unset state, hence orEmpty on their rows.
constexpr FieldTable kAppTicketDetailDTOFields{
    field(u"id", &AppTicketDetailDTO::id),
    field(u"ticketNo", &AppTicketDetailDTO::ticketNo),
    field(u"source", &AppTicketDetailDTO::source),
    field(u"category", &AppTicketDetailDTO::category),
    field(u"problemType", &AppTicketDetailDTO::problemType),
    field(u"priorityKey", &AppTicketDetailDTO::priorityKey).alias(u"priority").writtenAs(u"priority"),
    field(u"status", &AppTicketDetailDTO::status),
    field(u"subStatus", &AppTicketDetailDTO::subStatus),
    field(u"waitingOn", &AppTicketDetailDTO::waitingOn),
    field(u"title", &AppTicketDetailDTO::title),
    field(u"content", &AppTicketDetailDTO::content),
    field(u"relatedRefNo", &AppTicketDetailDTO::relatedRefNo),
    field(u"ownerName", &AppTicketDetailDTO::ownerName),
    field(u"isOverdue", &AppTicketDetailDTO::isOverdue),
    field(u"isWaitingCustomer", &AppTicketDetailDTO::isWaitingCustomer),
    field(u"attachments", &AppTicketDetailDTO::attachments).orEmpty(),
    field(u"messages", &AppTicketDetailDTO::messages).orEmpty(),
    field(u"firstReplyAt", &AppTicketDetailDTO::firstReplyAt),
    field(u"lastReplyAt", &AppTicketDetailDTO::lastReplyAt),
    field(u"lastCustomerReplyAt", &AppTicketDetailDTO::lastCustomerReplyAt),
    field(u"lastAgentReplyAt", &AppTicketDetailDTO::lastAgentReplyAt),
    field(u"gmtCreate", &AppTicketDetailDTO::gmtCreate),
    field(u"gmtUpdate", &AppTicketDetailDTO::gmtUpdate),
};

} // namespace

AppTicketDetailDTO AppTicketDetailDTO::fromJson(const JsonObject &json)
{
    return readFields<AppTicketDetailDTO>(kAppTicketDetailDTOFields, json);
}

JsonObject AppTicketDetailDTO::toJson() const
{
    return writeFields(kAppTicketDetailDTOFields, *this);
}

} // namespace tavrin
