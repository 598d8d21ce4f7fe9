/*
 * Maps an economic calendar entry to and from JSON through one field table that both directions
 * share, so a key renamed there changes reading and writing together. The date goes through a
 * reader of its own, which takes a bare day text.
 */
#include "app/data/model/market/economic_calendar_list_item.h"

#include "app/data/model/market/calendar_date.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The date carries no required() because readCalendarDate itself throws on a missing value, so it
// is as mandatory as the rest.
constexpr FieldTable kEconomicCalendarListItemFields{
    isoTimeField(u"date", &EconomicCalendarListItem::date).readBy(&readCalendarDate),
    field(u"time", &EconomicCalendarListItem::time).required(),
    field(u"country", &EconomicCalendarListItem::country).required(),
    field(u"level", &EconomicCalendarListItem::level).required(),
    field(u"name", &EconomicCalendarListItem::name).required(),
    field(u"value", &EconomicCalendarListItem::value).required(),
    field(u"forecastValue", &EconomicCalendarListItem::forecastValue).required(),
    field(u"previousValue", &EconomicCalendarListItem::previousValue).required(),
    field(u"total", &EconomicCalendarListItem::total).required(),
};

} // namespace

EconomicCalendarListItem EconomicCalendarListItem::fromJson(const JsonObject &json) { return readFields<EconomicCalendarListItem>(kEconomicCalendarListItemFields, json); }

JsonObject EconomicCalendarListItem::toJson() const { return writeFields(kEconomicCalendarListItemFields, *this); }

} // namespace tavrin
