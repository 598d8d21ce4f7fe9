#include "app/dataSdk/models/calendar/economic_calender_list_item_dto.h"

#include "app/utils/clock/clock.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

EconomicCalenderListItemDTO EconomicCalenderListItemDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    // A date that is no epoch count reads as the terminal clock's now (a
    // test's virtual clock too), the today the calendar files days by.
    ModelReader r(json, now ? now : NowSource([] { return Clock::current().now(); }));
    return EconomicCalenderListItemDTO{
        .date = r.time(u"date"),
        .country = r.text(u"country"),
        .level = r.integer(u"level"),
        .name = r.text(u"name"),
        .value = r.text(u"value"),
        .forecastValue = r.text(u"forecastValue"),
        .previousValue = r.text(u"previousValue"),
    };
}

JsonObject EconomicCalenderListItemDTO::toJson() const
{
    ModelWriter w;
    w.time(u"date", date)
        .text(u"country", country)
        .integer(u"level", level)
        .text(u"name", name)
        .text(u"value", value)
        .text(u"forecastValue", forecastValue)
        .text(u"previousValue", previousValue);
    return w.object();
}

} // namespace tavrin
