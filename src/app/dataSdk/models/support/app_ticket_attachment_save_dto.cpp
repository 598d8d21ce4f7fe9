/*
 * Turns an uploaded file's record into JSON for sending; there is no reader.
 */
#include "app/dataSdk/models/support/app_ticket_attachment_save_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The keys name, url and size differ from fileName, fileUrl and fileSize in
// AppTicketAttachmentDTO, so the two tables cannot stand in for each other.
constexpr FieldTable kAppTicketAttachmentSaveDTOFields{
    field(u"name", &AppTicketAttachmentSaveDTO::name),
    field(u"url", &AppTicketAttachmentSaveDTO::url),
    field(u"type", &AppTicketAttachmentSaveDTO::type),
    field(u"objectKey", &AppTicketAttachmentSaveDTO::objectKey),
    field(u"mimeType", &AppTicketAttachmentSaveDTO::mimeType),
    field(u"size", &AppTicketAttachmentSaveDTO::size),
};

} // namespace

JsonObject AppTicketAttachmentSaveDTO::toJson() const
{
    return writeFields(kAppTicketAttachmentSaveDTOFields, *this);
}

} // namespace tavrin
