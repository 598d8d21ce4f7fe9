#include "app/dataSdk/models/support/app_ticket_detail_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

AppTicketDetailDTO AppTicketDetailDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return AppTicketDetailDTO{
        .id = r.text(u"id"),
        .ticketNo = r.text(u"ticketNo"),
        .source = r.text(u"source"),
        .category = r.text(u"category"),
        .problemType = r.text(u"problemType"),
        .priorityKey = r.text(u"priorityKey", {u"priority"}),
        .status = r.integer(u"status"),
        .subStatus = r.text(u"subStatus"),
        .waitingOn = r.text(u"waitingOn"),
        .title = r.text(u"title"),
        .content = r.text(u"content"),
        .relatedRefNo = r.text(u"relatedRefNo"),
        .ownerName = r.text(u"ownerName"),
        .isOverdue = r.boolean(u"isOverdue"),
        .isWaitingCustomer = r.boolean(u"isWaitingCustomer"),
        .attachments = r.list<AppTicketAttachmentDTO>(u"attachments").orDefault({}),
        .messages = r.list<AppTicketMessageDTO>(u"messages").orDefault({}),
        .firstReplyAt = r.time(u"firstReplyAt"),
        .lastReplyAt = r.time(u"lastReplyAt"),
        .lastCustomerReplyAt = r.time(u"lastCustomerReplyAt"),
        .lastAgentReplyAt = r.time(u"lastAgentReplyAt"),
        .gmtCreate = r.time(u"gmtCreate"),
        .gmtUpdate = r.time(u"gmtUpdate"),
    };
}

JsonObject AppTicketDetailDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"ticketNo", ticketNo)
        .text(u"source", source)
        .text(u"category", category)
        .text(u"problemType", problemType)
        .text(u"priority", priorityKey)
        .integer(u"status", status)
        .text(u"subStatus", subStatus)
        .text(u"waitingOn", waitingOn)
        .text(u"title", title)
        .text(u"content", content)
        .text(u"relatedRefNo", relatedRefNo)
        .text(u"ownerName", ownerName)
        .boolean(u"isOverdue", isOverdue)
        .boolean(u"isWaitingCustomer", isWaitingCustomer)
        .list(u"attachments", attachments)
        .list(u"messages", messages)
        .time(u"firstReplyAt", firstReplyAt)
        .time(u"lastReplyAt", lastReplyAt)
        .time(u"lastCustomerReplyAt", lastCustomerReplyAt)
        .time(u"lastAgentReplyAt", lastAgentReplyAt)
        .time(u"gmtCreate", gmtCreate)
        .time(u"gmtUpdate", gmtUpdate);
    return w.object();
}

} // namespace tavrin
