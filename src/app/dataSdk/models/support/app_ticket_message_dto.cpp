#include "app/dataSdk/models/support/app_ticket_message_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

AppTicketMessageDTO AppTicketMessageDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return AppTicketMessageDTO{
        .id = r.text(u"id"),
        .ticketId = r.text(u"ticketId"),
        .senderType = r.text(u"senderType"),
        .senderId = r.text(u"senderId"),
        .visibility = r.text(u"visibility"),
        .messageType = r.text(u"messageType"),
        .content = r.text(u"content"),
        .contentJson = r.text(u"contentJson"),
        .clientMsgId = r.text(u"clientMsgId"),
        .gmtCreate = r.time(u"gmtCreate"),
        .gmtUpdate = r.time(u"gmtUpdate"),
    };
}

JsonObject AppTicketMessageDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"ticketId", ticketId)
        .text(u"senderType", senderType)
        .text(u"senderId", senderId)
        .text(u"visibility", visibility)
        .text(u"messageType", messageType)
        .text(u"content", content)
        .text(u"contentJson", contentJson)
        .text(u"clientMsgId", clientMsgId)
        .time(u"gmtCreate", gmtCreate)
        .time(u"gmtUpdate", gmtUpdate);
    return w.object();
}

} // namespace tavrin
