#include "app/dataSdk/models/support/app_ticket_create_result_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

AppTicketCreateResultDTO AppTicketCreateResultDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return AppTicketCreateResultDTO{
        .id = r.text(u"id"),
        .ticketNo = r.text(u"ticketNo"),
        .status = r.integer(u"status"),
        .subStatus = r.text(u"subStatus"),
        .gmtCreate = r.time(u"gmtCreate"),
    };
}

JsonObject AppTicketCreateResultDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"ticketNo", ticketNo)
        .integer(u"status", status)
        .text(u"subStatus", subStatus)
        .time(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
