#include "app/dataSdk/models/support/app_ticket_submit_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject AppTicketSubmitDTO::toJson() const
{
    ModelWriter w;
    w.text(u"category", category)
        .text(u"priority", priority)
        .text(u"relatedRefNo", relatedRefNo)
        .text(u"title", title)
        .text(u"content", content)
        .text(u"clientMsgId", clientMsgId)
        .list(u"attachments", attachments);
    return w.object();
}

} // namespace tavrin
