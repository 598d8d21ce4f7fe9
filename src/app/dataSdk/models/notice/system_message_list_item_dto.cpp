#include "app/dataSdk/models/notice/system_message_list_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

SystemMessageListItemDTO SystemMessageListItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return SystemMessageListItemDTO{
        .id = r.text(u"id"),
        .title = r.text(u"title"),
        .content = r.text(u"content"),
        .type = r.integer(u"type"),
        .tplType = r.integer(u"tplType"),
        .relatedId = r.text(u"relatedId"),
        .readStatus = r.integer(u"readStatus"),
        .gmtCreate = r.time(u"gmtCreate"),
    };
}

JsonObject SystemMessageListItemDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"title", title)
        .text(u"content", content)
        .integer(u"type", type)
        .integer(u"tplType", tplType)
        .text(u"relatedId", relatedId)
        .integer(u"readStatus", readStatus)
        .time(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
