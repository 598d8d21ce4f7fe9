/*
 * Reads and writes the answer to a new ticket through one table that serves both directions.
 */
#include "app/dataSdk/models/support/app_ticket_create_result_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The key id fills a TicketId and ticketNo a separate text; they are not interchangeable, and
// calls that need a TicketId take the former.
constexpr FieldTable kAppTicketCreateResultDTOFields{
    field(u"id", &AppTicketCreateResultDTO::id),
    field(u"ticketNo", &AppTicketCreateResultDTO::ticketNo),
    field(u"status", &AppTicketCreateResultDTO::status),
    field(u"subStatus", &AppTicketCreateResultDTO::subStatus),
    field(u"gmtCreate", &AppTicketCreateResultDTO::gmtCreate),
};

} // namespace

AppTicketCreateResultDTO AppTicketCreateResultDTO::fromJson(const JsonObject &json)
{
    return readFields<AppTicketCreateResultDTO>(kAppTicketCreateResultDTOFields, json);
}

JsonObject AppTicketCreateResultDTO::toJson() const
{
    return writeFields(kAppTicketCreateResultDTOFields, *this);
}

} // namespace tavrin
