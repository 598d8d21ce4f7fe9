/*
 * Reads and writes a ticket of the list through one table shared by both directions.
 */
#include "app/dataSdk/models/support/app_ticket_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// Here priority is read and written under its own key with no alias, unlike priorityKey in
// AppTicketDetailDTO, so a "priorityKey" in a list entry has no row to take it. Files appear as
// attachmentCount, a number, not as records.
constexpr FieldTable kAppTicketDTOFields{
    field(u"id", &AppTicketDTO::id),
    field(u"ticketNo", &AppTicketDTO::ticketNo),
    field(u"status", &AppTicketDTO::status),
    field(u"subStatus", &AppTicketDTO::subStatus),
    field(u"waitingOn", &AppTicketDTO::waitingOn),
    field(u"category", &AppTicketDTO::category),
    field(u"priority", &AppTicketDTO::priority),
    field(u"title", &AppTicketDTO::title),
    field(u"content", &AppTicketDTO::content),
    field(u"relatedRefNo", &AppTicketDTO::relatedRefNo),
    field(u"attachmentCount", &AppTicketDTO::attachmentCount),
    field(u"gmtCreate", &AppTicketDTO::gmtCreate),
    field(u"gmtUpdate", &AppTicketDTO::gmtUpdate),
};

} // namespace

AppTicketDTO AppTicketDTO::fromJson(const JsonObject &json)
{
    return readFields<AppTicketDTO>(kAppTicketDTOFields, json);
}

JsonObject AppTicketDTO::toJson() const
{
    return writeFields(kAppTicketDTOFields, *this);
}

} // namespace tavrin
