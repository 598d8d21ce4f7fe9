#include "app/dataSdk/models/pilot/pilot_stat_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject PilotStatQueryDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"marketType", marketType)
        .integer(u"rankingType", rankingType)
        .integer(u"days", days);
    return w.object();
}

} // namespace tavrin
