#include "app/dataSdk/models/calendar/industry_list_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

IndustryListItemDTO IndustryListItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return IndustryListItemDTO{
        .id = r.text(u"id"),
        .name = r.text(u"name"),
        .icon = r.text(u"icon"),
        .sort = r.integer(u"sort"),
        .pec = r.integer(u"pec"),
        .percent = r.decimal(u"percent"),
    };
}

JsonObject IndustryListItemDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"name", name)
        .text(u"icon", icon)
        .integer(u"sort", sort)
        .integer(u"pec", pec)
        .decimal(u"percent", percent);
    return w.object();
}

} // namespace tavrin
