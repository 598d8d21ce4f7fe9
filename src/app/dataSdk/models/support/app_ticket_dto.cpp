#include "app/dataSdk/models/support/app_ticket_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

AppTicketDTO AppTicketDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return AppTicketDTO{
        .id = r.text(u"id"),
        .ticketNo = r.text(u"ticketNo"),
        .status = r.integer(u"status"),
        .subStatus = r.text(u"subStatus"),
        .waitingOn = r.text(u"waitingOn"),
        .category = r.text(u"category"),
        .priority = r.text(u"priority"),
        .title = r.text(u"title"),
        .content = r.text(u"content"),
        .relatedRefNo = r.text(u"relatedRefNo"),
        .attachmentCount = r.integer(u"attachmentCount"),
        .gmtCreate = r.time(u"gmtCreate"),
        .gmtUpdate = r.time(u"gmtUpdate"),
    };
}

JsonObject AppTicketDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"ticketNo", ticketNo)
        .integer(u"status", status)
        .text(u"subStatus", subStatus)
        .text(u"waitingOn", waitingOn)
        .text(u"category", category)
        .text(u"priority", priority)
        .text(u"title", title)
        .text(u"content", content)
        .text(u"relatedRefNo", relatedRefNo)
        .integer(u"attachmentCount", attachmentCount)
        .time(u"gmtCreate", gmtCreate)
        .time(u"gmtUpdate", gmtUpdate);
    return w.object();
}

} // namespace tavrin
