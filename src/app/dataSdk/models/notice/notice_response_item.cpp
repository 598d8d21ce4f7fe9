#include "app/dataSdk/models/notice/notice_response_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kNoticeResponseItemFields{
    field(u"id", &NoticeResponseItem::id),
    field(u"icon", &NoticeResponseItem::icon),
    field(u"isRead", &NoticeResponseItem::isRead),
    field(u"content", &NoticeResponseItem::content),
    field(u"styleType", &NoticeResponseItem::styleType),
    isoTimeField(u"time", &NoticeResponseItem::time),
    field(u"type", &NoticeResponseItem::type),
};

} // namespace

JsonObject NoticeResponseItem::toJson() const
{
    return writeFields(kNoticeResponseItemFields, *this);
}

} // namespace tavrin
