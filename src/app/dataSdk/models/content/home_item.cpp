#include "app/dataSdk/models/content/home_item.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kHomeItemFields = std::tuple{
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
