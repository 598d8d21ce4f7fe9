#include "app/dataSdk/models/social/user_stats_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

UserStatsDTO UserStatsDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return UserStatsDTO{
        .daysJoined = r.text(u"daysJoined"),
        .followers = r.text(u"followers"),
        .totalCopiers = r.text(u"totalCopiers"),
    };
}

JsonObject UserStatsDTO::toJson() const
{
    ModelWriter w;
    w.text(u"daysJoined", daysJoined)
        .text(u"followers", followers)
        .text(u"totalCopiers", totalCopiers);
    return w.object();
}

} // namespace tavrin
