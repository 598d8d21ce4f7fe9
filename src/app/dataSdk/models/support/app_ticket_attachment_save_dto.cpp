#include "app/dataSdk/models/support/app_ticket_attachment_save_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject AppTicketAttachmentSaveDTO::toJson() const
{
    ModelWriter w;
    w.text(u"name", name)
        .text(u"url", url)
        .text(u"type", type)
        .text(u"objectKey", objectKey)
        .text(u"mimeType", mimeType)
        .integer(u"size", size);
    return w.object();
}

} // namespace tavrin
