#include "app/dataSdk/models/notice/message_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject MessageQueryDTO::toJson() const
{
    ModelWriter w;
    w.any(u"userType", userType)
        .integer(u"type", type)
        .integer(u"readStatus", readStatus);
    return w.object();
}

} // namespace tavrin
