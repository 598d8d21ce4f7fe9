/*
 * Builds the calendar tile from a count given as text and writes it as JSON.
 */
#include "app/data/model/market/financial_calendar_home_calendar_home.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

FinancialCalendarHomeCalendarHome FinancialCalendarHomeCalendarHome::fromText(QStringView number, QStringList icons)
{
    bool ok = false;
    // Base 10 takes " 42 " as 42 and "-3" as -3, while "1.5", an empty text or a count too large
    // for 64 bits leaves ok false and gives 0.
    const qint64 count = number.toLongLong(&ok, 10);
    return FinancialCalendarHomeCalendarHome{.number = ok ? count : 0, .icons = std::move(icons)};
}

namespace {

constexpr FieldTable kFinancialCalendarHomeCalendarHomeFields{
    field(u"icons", &FinancialCalendarHomeCalendarHome::icons),
    field(u"number", &FinancialCalendarHomeCalendarHome::number),
};

} // namespace

JsonObject FinancialCalendarHomeCalendarHome::toJson() const { return writeFields(kFinancialCalendarHomeCalendarHomeFields, *this); }

} // namespace tavrin
