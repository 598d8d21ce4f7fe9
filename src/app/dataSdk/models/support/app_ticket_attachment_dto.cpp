#include "app/dataSdk/models/support/app_ticket_attachment_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

AppTicketAttachmentDTO AppTicketAttachmentDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return AppTicketAttachmentDTO{
        .id = r.text(u"id"),
        .ticketId = r.text(u"ticketId"),
        .messageId = r.text(u"messageId"),
        .fileName = r.text(u"fileName"),
        .fileUrl = r.text(u"fileUrl"),
        .objectKey = r.text(u"objectKey"),
        .mimeType = r.text(u"mimeType"),
        .type = r.text(u"type", {u"fileType", u"resourceType", u"attachmentType"}),
        .fileSize = r.integer(u"fileSize"),
        .uploadedByType = r.text(u"uploadedByType"),
        .uploadedById = r.text(u"uploadedById"),
        .gmtCreate = r.time(u"gmtCreate"),
    };
}

JsonObject AppTicketAttachmentDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"ticketId", ticketId)
        .text(u"messageId", messageId)
        .text(u"fileName", fileName)
        .text(u"fileUrl", fileUrl)
        .text(u"objectKey", objectKey)
        .text(u"mimeType", mimeType)
        .text(u"type", type)
        .integer(u"fileSize", fileSize)
        .text(u"uploadedByType", uploadedByType)
        .text(u"uploadedById", uploadedById)
        .time(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
