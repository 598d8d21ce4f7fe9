#include "app/dataSdk/models/content/news_list_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

NewsListItemDTO NewsListItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return NewsListItemDTO{
        .id = r.text(u"id"),
        .time = r.time(u"time"),
        .title = r.text(u"title"),
        .description = r.text(u"description"),
        .createBy = r.text(u"createBy"),
        .coverImg = r.text(u"coverImg"),
        .likeCount = r.integer(u"likeCount"),
        .createAvatar = r.text(u"createAvatar"),
    };
}

JsonObject NewsListItemDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .time(u"time", time)
        .text(u"title", title)
        .text(u"description", description)
        .text(u"createBy", createBy)
        .text(u"coverImg", coverImg)
        .integer(u"likeCount", likeCount)
        .text(u"createAvatar", createAvatar);
    return w.object();
}

} // namespace tavrin
