#include "app/dataSdk/models/calendar/financial_calendar_list_item_dto.h"

#include "app/utils/clock/clock.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFinancialCalendarListItemDTOFields{
    field(u"date", &FinancialCalendarListItemDTO::date),
    field(u"country", &FinancialCalendarListItemDTO::country),
    field(u"name", &FinancialCalendarListItemDTO::name),
    field(u"logo", &FinancialCalendarListItemDTO::logo),
    field(u"value", &FinancialCalendarListItemDTO::value),
    field(u"earnings", &FinancialCalendarListItemDTO::earnings),
    field(u"earningsPrevious", &FinancialCalendarListItemDTO::earningsPrevious),
    field(u"revenue", &FinancialCalendarListItemDTO::revenue),
    field(u"revenuePrevious", &FinancialCalendarListItemDTO::revenuePrevious),
};

} // namespace

FinancialCalendarListItemDTO FinancialCalendarListItemDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    // A date that is no epoch count reads as the terminal clock's now (a
    // test's virtual clock too), the today the calendar files days by.
    const NowSource today = now ? now : NowSource([] { return Clock::current().now(); });
    return readFields<FinancialCalendarListItemDTO>(kFinancialCalendarListItemDTOFields, json, today);
}

JsonObject FinancialCalendarListItemDTO::toJson() const
{
    return writeFields(kFinancialCalendarListItemDTOFields, *this);
}

} // namespace tavrin
