#include "app/data/model/social/news_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject NewsItem::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"path", path)
        .isoTime(u"time", time)
        .text(u"tickers", tickers)
        .text(u"keywords", keywords)
        .text(u"title", title)
        .text(u"description", description)
        .text(u"create_by", create_by)
        .text(u"cover_img", cover_img)
        .integer(u"like_count", like_count)
        .text(u"create_avatar", create_avatar);
    return w.object();
}

} // namespace tavrin
