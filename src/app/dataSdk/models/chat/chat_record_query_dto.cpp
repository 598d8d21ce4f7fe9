#include "app/dataSdk/models/chat/chat_record_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject ChatRecordQueryDTO::toJson() const
{
    ModelWriter w;
    w.text(u"roomId", roomId)
        .any(u"messageType", messageType)
        .any(u"keyword", keyword)
        .text(u"beforeId", beforeId)
        .text(u"afterId", afterId);
    return w.object();
}

} // namespace tavrin
