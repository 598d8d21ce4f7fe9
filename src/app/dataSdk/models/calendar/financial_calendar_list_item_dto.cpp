#include "app/dataSdk/models/calendar/financial_calendar_list_item_dto.h"

#include "app/utils/clock/clock.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

FinancialCalendarListItemDTO FinancialCalendarListItemDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    // A date that is no epoch count reads as the terminal clock's now (a
    // test's virtual clock too), the today the calendar files days by.
    ModelReader r(json, now ? now : NowSource([] { return Clock::current().now(); }));
    return FinancialCalendarListItemDTO{
        .date = r.time(u"date"),
        .country = r.text(u"country"),
        .name = r.text(u"name"),
        .logo = r.text(u"logo"),
        .value = r.text(u"value"),
        .earnings = r.text(u"earnings"),
        .earningsPrevious = r.text(u"earningsPrevious"),
        .revenue = r.text(u"revenue"),
        .revenuePrevious = r.text(u"revenuePrevious"),
    };
}

JsonObject FinancialCalendarListItemDTO::toJson() const
{
    ModelWriter w;
    w.time(u"date", date)
        .text(u"country", country)
        .text(u"name", name)
        .text(u"logo", logo)
        .text(u"value", value)
        .text(u"earnings", earnings)
        .text(u"earningsPrevious", earningsPrevious)
        .text(u"revenue", revenue)
        .text(u"revenuePrevious", revenuePrevious);
    return w.object();
}

} // namespace tavrin
