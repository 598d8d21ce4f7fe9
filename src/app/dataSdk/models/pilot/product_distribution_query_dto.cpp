#include "app/dataSdk/models/pilot/product_distribution_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject ProductDistributionQueryDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"days", days)
        .text(u"pilotId", pilotId);
    return w.object();
}

} // namespace tavrin
