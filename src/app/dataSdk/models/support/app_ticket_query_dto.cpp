/*
 * Turns the ticket list query into JSON; both keys have a row, so an unset keyword still appears,
 * as null.
 */
#include "app/dataSdk/models/support/app_ticket_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kAppTicketQueryDTOFields{
    field(u"statusGroup", &AppTicketQueryDTO::statusGroup),
    field(u"keyword", &AppTicketQueryDTO::keyword),
};

} // namespace

JsonObject AppTicketQueryDTO::toJson() const
{
    return writeFields(kAppTicketQueryDTOFields, *this);
}

} // namespace tavrin
