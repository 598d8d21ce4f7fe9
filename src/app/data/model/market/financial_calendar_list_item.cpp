/*
 * Converts an earnings entry between JSON and its struct; fromJson and toJson walk the same field
 * table, so one edit to a key reaches both.
 */
#include "app/data/model/market/financial_calendar_list_item.h"

#include "app/data/model/market/calendar_date.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// Figures such as earnings and revenue are held as texts, so a caller that needs numbers must
// parse them. The date lacks required() since its reader throws on a missing value.
constexpr FieldTable kFinancialCalendarListItemFields{
    isoTimeField(u"date", &FinancialCalendarListItem::date).readBy(&readCalendarDate),
    field(u"name", &FinancialCalendarListItem::name).required(),
    field(u"logo", &FinancialCalendarListItem::logo).required(),
    field(u"ticker", &FinancialCalendarListItem::ticker).required(),
    field(u"earnings", &FinancialCalendarListItem::earnings).required(),
    field(u"earningsPrevious", &FinancialCalendarListItem::earningsPrevious).required(),
    field(u"revenue", &FinancialCalendarListItem::revenue).required(),
    field(u"revenuePrevious", &FinancialCalendarListItem::revenuePrevious).required(),
    field(u"value", &FinancialCalendarListItem::value).required(),
    field(u"isBefore", &FinancialCalendarListItem::isBefore).required(),
    field(u"country", &FinancialCalendarListItem::country).required(),
    field(u"total", &FinancialCalendarListItem::total).required(),
};

} // namespace

FinancialCalendarListItem FinancialCalendarListItem::fromJson(const JsonObject &json) { return readFields<FinancialCalendarListItem>(kFinancialCalendarListItemFields, json); }

// The date goes out as a full time text, while fromJson takes a bare day such as "2024-03-05", so
// the two forms are not interchangeable.
JsonObject FinancialCalendarListItem::toJson() const { return writeFields(kFinancialCalendarListItemFields, *this); }

} // namespace tavrin
