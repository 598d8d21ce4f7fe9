#include "app/data/model/social/news_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kNewsItemFields{
    field(u"id", &NewsItem::id),
    field(u"path", &NewsItem::path),
    isoTimeField(u"time", &NewsItem::time),
    field(u"tickers", &NewsItem::tickers),
    field(u"keywords", &NewsItem::keywords),
    field(u"title", &NewsItem::title),
    field(u"description", &NewsItem::description),
    field(u"create_by", &NewsItem::create_by),
    field(u"cover_img", &NewsItem::cover_img),
    field(u"like_count", &NewsItem::like_count),
    field(u"create_avatar", &NewsItem::create_avatar),
};

} // namespace

JsonObject NewsItem::toJson() const { return writeFields(kNewsItemFields, *this); }

} // namespace tavrin
