#include "app/dataSdk/models/content/home_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kHomeItemFields{
    field(u"number", &HomeItem::number),
    field(u"icons", &HomeItem::icons),
};

} // namespace

HomeItem HomeItem::fromJson(const JsonObject &json)
{
    return readFields<HomeItem>(kHomeItemFields, json);
}

JsonObject HomeItem::toJson() const
{
    return writeFields(kHomeItemFields, *this);
}

} // namespace tavrin
