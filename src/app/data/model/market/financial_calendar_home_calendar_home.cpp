#include "app/data/model/market/financial_calendar_home_calendar_home.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

FinancialCalendarHomeCalendarHome FinancialCalendarHomeCalendarHome::fromText(QStringView number, QStringList icons)
{
    bool ok = false;
    const qint64 count = number.toLongLong(&ok, 10);
    return FinancialCalendarHomeCalendarHome{.number = ok ? count : 0, .icons = std::move(icons)};
}

JsonObject FinancialCalendarHomeCalendarHome::toJson() const
{
    ModelWriter w;
    w.textList(u"icons", icons).integer(u"number", number);
    return w.object();
}

} // namespace tavrin
