#include "app/dataSdk/models/calendar/economic_calender_list_item_dto.h"

#include "app/utils/clock/clock.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kEconomicCalenderListItemDTOFields{
    field(u"date", &EconomicCalenderListItemDTO::date),
    field(u"country", &EconomicCalenderListItemDTO::country),
    field(u"level", &EconomicCalenderListItemDTO::level),
    field(u"name", &EconomicCalenderListItemDTO::name),
    field(u"value", &EconomicCalenderListItemDTO::value),
    field(u"forecastValue", &EconomicCalenderListItemDTO::forecastValue),
    field(u"previousValue", &EconomicCalenderListItemDTO::previousValue),
};

} // namespace

EconomicCalenderListItemDTO EconomicCalenderListItemDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    // A date that is no epoch count reads as the terminal clock's now (a
    // test's virtual clock too), the today the calendar files days by.
    const NowSource today = now ? now : NowSource([] { return Clock::current().now(); });
    return readFields<EconomicCalenderListItemDTO>(kEconomicCalenderListItemDTOFields, json, today);
}

JsonObject EconomicCalenderListItemDTO::toJson() const
{
    return writeFields(kEconomicCalenderListItemDTOFields, *this);
}

} // namespace tavrin
