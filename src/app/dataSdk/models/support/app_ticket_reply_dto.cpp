/*
 * Turns a reply and its attachments into JSON through one table.
 */
#include "app/dataSdk/models/support/app_ticket_reply_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The ticket goes out under the plain key "id"; clientMsgId identifies the reply itself.
constexpr FieldTable kAppTicketReplyDTOFields{
    field(u"id", &AppTicketReplyDTO::id),
    field(u"content", &AppTicketReplyDTO::content),
    field(u"clientMsgId", &AppTicketReplyDTO::clientMsgId),
    field(u"attachments", &AppTicketReplyDTO::attachments),
};

} // namespace

JsonObject AppTicketReplyDTO::toJson() const
{
    return writeFields(kAppTicketReplyDTOFields, *this);
}

} // namespace tavrin
