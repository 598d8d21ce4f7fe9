#include "app/dataSdk/models/support/app_ticket_reply_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject AppTicketReplyDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"content", content)
        .text(u"clientMsgId", clientMsgId)
        .list(u"attachments", attachments);
    return w.object();
}

} // namespace tavrin
