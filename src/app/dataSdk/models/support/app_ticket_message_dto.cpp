/*
 * Reads and writes one conversation message through a table shared by both directions.
 */
#include "app/dataSdk/models/support/app_ticket_message_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// contentJson is held as a text, so code that needs its structure has to parse it separately. id
// and clientMsgId have different types, which keeps the message's own id from being passed where
// the client's id is expected.
constexpr FieldTable kAppTicketMessageDTOFields{
    field(u"id", &AppTicketMessageDTO::id),
    field(u"ticketId", &AppTicketMessageDTO::ticketId),
    field(u"senderType", &AppTicketMessageDTO::senderType),
    field(u"senderId", &AppTicketMessageDTO::senderId),
    field(u"visibility", &AppTicketMessageDTO::visibility),
    field(u"messageType", &AppTicketMessageDTO::messageType),
    field(u"content", &AppTicketMessageDTO::content),
    field(u"contentJson", &AppTicketMessageDTO::contentJson),
    field(u"clientMsgId", &AppTicketMessageDTO::clientMsgId),
    field(u"gmtCreate", &AppTicketMessageDTO::gmtCreate),
    field(u"gmtUpdate", &AppTicketMessageDTO::gmtUpdate),
};

} // namespace

AppTicketMessageDTO AppTicketMessageDTO::fromJson(const JsonObject &json)
{
    return readFields<AppTicketMessageDTO>(kAppTicketMessageDTOFields, json);
}

JsonObject AppTicketMessageDTO::toJson() const
{
    return writeFields(kAppTicketMessageDTOFields, *this);
}

} // namespace tavrin
