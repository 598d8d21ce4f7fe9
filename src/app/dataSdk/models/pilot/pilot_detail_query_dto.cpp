#include "app/dataSdk/models/pilot/pilot_detail_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject PilotDetailQueryDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .integer(u"days", days);
    return w.object();
}

} // namespace tavrin
