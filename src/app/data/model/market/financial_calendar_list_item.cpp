#include "app/data/model/market/financial_calendar_list_item.h"

#include "app/data/model/market/calendar_date.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

FinancialCalendarListItem FinancialCalendarListItem::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return FinancialCalendarListItem{
        .date = readCalendarDate(r, u"date"),
        .name = r.text(u"name").required(),
        .logo = r.text(u"logo").required(),
        .ticker = r.text(u"ticker").required(),
        .earnings = r.text(u"earnings").required(),
        .earningsPrevious = r.text(u"earningsPrevious").required(),
        .revenue = r.text(u"revenue").required(),
        .revenuePrevious = r.text(u"revenuePrevious").required(),
        .value = r.text(u"value").required(),
        .isBefore = r.text(u"isBefore").required(),
        .country = r.text(u"country").required(),
        .total = r.integer(u"total").required(),
    };
}

JsonObject FinancialCalendarListItem::toJson() const
{
    ModelWriter w;
    w.isoTime(u"date", date)
        .text(u"name", name)
        .text(u"logo", logo)
        .text(u"ticker", ticker)
        .text(u"earnings", earnings)
        .text(u"earningsPrevious", earningsPrevious)
        .text(u"revenue", revenue)
        .text(u"revenuePrevious", revenuePrevious)
        .text(u"value", value)
        .text(u"isBefore", isBefore)
        .text(u"country", country)
        .integer(u"total", total);
    return w.object();
}

} // namespace tavrin
