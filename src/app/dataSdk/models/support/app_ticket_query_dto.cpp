#include "app/dataSdk/models/support/app_ticket_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject AppTicketQueryDTO::toJson() const
{
    ModelWriter w;
    w.text(u"statusGroup", statusGroup)
        .text(u"keyword", keyword);
    return w.object();
}

} // namespace tavrin
