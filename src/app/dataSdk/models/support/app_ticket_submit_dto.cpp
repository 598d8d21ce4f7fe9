#include "app/dataSdk/models/support/app_ticket_submit_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kAppTicketSubmitDTOFields{
    field(u"category", &AppTicketSubmitDTO::category),
    field(u"priority", &AppTicketSubmitDTO::priority),
    field(u"relatedRefNo", &AppTicketSubmitDTO::relatedRefNo),
    field(u"title", &AppTicketSubmitDTO::title),
    field(u"content", &AppTicketSubmitDTO::content),
    field(u"clientMsgId", &AppTicketSubmitDTO::clientMsgId),
    field(u"attachments", &AppTicketSubmitDTO::attachments),
};

} // namespace

JsonObject AppTicketSubmitDTO::toJson() const
{
    return writeFields(kAppTicketSubmitDTOFields, *this);
}

} // namespace tavrin
