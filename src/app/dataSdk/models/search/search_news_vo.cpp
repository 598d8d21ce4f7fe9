#include "app/dataSdk/models/search/search_news_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

SearchNewsVO SearchNewsVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return SearchNewsVO{
        .id = r.text(u"id"),
        .path = r.text(u"path"),
        .time = r.time(u"time"),
        .tickers = r.text(u"tickers"),
        .keywords = r.text(u"keywords"),
        .title = r.text(u"title"),
        .description = r.text(u"description"),
        .createBy = r.text(u"createBy"),
        .coverImg = r.text(u"coverImg"),
        .likeCount = r.integer(u"likeCount"),
        .createAvatar = r.text(u"createAvatar"),
    };
}

JsonObject SearchNewsVO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"path", path)
        .time(u"time", time)
        .text(u"tickers", tickers)
        .text(u"keywords", keywords)
        .text(u"title", title)
        .text(u"description", description)
        .text(u"createBy", createBy)
        .text(u"coverImg", coverImg)
        .integer(u"likeCount", likeCount)
        .text(u"createAvatar", createAvatar);
    return w.object();
}

} // namespace tavrin
