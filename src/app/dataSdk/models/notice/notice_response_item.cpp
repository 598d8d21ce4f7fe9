#include "app/dataSdk/models/notice/notice_response_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject NoticeResponseItem::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"icon", icon)
        .boolean(u"isRead", isRead)
        .map(u"content", content)
        .integer(u"styleType", styleType)
        .isoTime(u"time", time)
        .integer(u"type", type);
    return w.object();
}

} // namespace tavrin
