/*
 * Reads and writes a ticket's file record through one table. Reading accepts several names for the
 * file's type, while writing settles on one.
 */
#include "app/dataSdk/models/support/app_ticket_attachment_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// Only type has aliases, and no row uses writtenAs, so {"fileType": "image"} is read into type and
// written back as {"type": "image"}. The attachment's own id is a plain text, unlike ticketId and
// messageId, which have id types of their own.
constexpr FieldTable kAppTicketAttachmentDTOFields{
    field(u"id", &AppTicketAttachmentDTO::id),
    field(u"ticketId", &AppTicketAttachmentDTO::ticketId),
    field(u"messageId", &AppTicketAttachmentDTO::messageId),
    field(u"fileName", &AppTicketAttachmentDTO::fileName),
    field(u"fileUrl", &AppTicketAttachmentDTO::fileUrl),
    field(u"objectKey", &AppTicketAttachmentDTO::objectKey),
    field(u"mimeType", &AppTicketAttachmentDTO::mimeType),
    field(u"type", &AppTicketAttachmentDTO::type).alias(u"fileType", u"resourceType", u"attachmentType"),
    field(u"fileSize", &AppTicketAttachmentDTO::fileSize),
    field(u"uploadedByType", &AppTicketAttachmentDTO::uploadedByType),
    field(u"uploadedById", &AppTicketAttachmentDTO::uploadedById),
    field(u"gmtCreate", &AppTicketAttachmentDTO::gmtCreate),
};

} // namespace

AppTicketAttachmentDTO AppTicketAttachmentDTO::fromJson(const JsonObject &json)
{
    return readFields<AppTicketAttachmentDTO>(kAppTicketAttachmentDTOFields, json);
}

JsonObject AppTicketAttachmentDTO::toJson() const
{
    return writeFields(kAppTicketAttachmentDTOFields, *this);
}

} // namespace tavrin
