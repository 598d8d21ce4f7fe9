#include "app/data/model/market/economic_calendar_list_item.h"

#include "app/data/model/market/calendar_date.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

EconomicCalendarListItem EconomicCalendarListItem::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return EconomicCalendarListItem{
        .date = readCalendarDate(r, u"date"),
        .time = r.text(u"time").required(),
        .country = r.text(u"country").required(),
        .level = r.text(u"level").required(),
        .name = r.text(u"name").required(),
        .value = r.text(u"value").required(),
        .forecastValue = r.text(u"forecastValue").required(),
        .previousValue = r.text(u"previousValue").required(),
        .total = r.integer(u"total").required(),
    };
}

JsonObject EconomicCalendarListItem::toJson() const
{
    ModelWriter w;
    w.isoTime(u"date", date)
        .text(u"time", time)
        .text(u"country", country)
        .text(u"level", level)
        .text(u"name", name)
        .text(u"value", value)
        .text(u"forecastValue", forecastValue)
        .text(u"previousValue", previousValue)
        .integer(u"total", total);
    return w.object();
}

} // namespace tavrin
