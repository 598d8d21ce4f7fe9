#include "app/dataSdk/models/content/news_detail_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

NewsDetailDTO NewsDetailDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return NewsDetailDTO{
        .id = r.text(u"id"),
        .path = r.text(u"path"),
        .time = r.time(u"time"),
        .type = r.text(u"type"),
        .title = r.text(u"title"),
        .description = r.text(u"description"),
        .createBy = r.text(u"createBy"),
        .coverImg = r.text(u"coverImg"),
        .likeCount = r.integer(u"likeCount"),
        .createAvatar = r.text(u"createAvatar"),
        .content = r.mapList(u"content"),
    };
}

JsonObject NewsDetailDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"path", path)
        .time(u"time", time)
        .text(u"type", type)
        .text(u"title", title)
        .text(u"description", description)
        .text(u"createBy", createBy)
        .text(u"coverImg", coverImg)
        .integer(u"likeCount", likeCount)
        .text(u"createAvatar", createAvatar)
        .mapList(u"content", content);
    return w.object();
}

} // namespace tavrin
