#include "app/dataSdk/models/support/app_ticket_reply_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kAppTicketReplyDTOFields = std::tuple{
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
