#include "app/modules/home/controllers/stock_calendar_feed_source.h"

#include "app/modules/market/stock/controllers/stock_logic.h"

namespace tavrin {

namespace {

std::optional<CalendarSummary> summaryOf(const std::optional<FinancialCalendarHomeCalendarHome> &home)
{
    if (!home)
        return std::nullopt;
    return CalendarSummary{QVariant(home->icons), int(home->number)};
}

} // namespace

StockCalendarFeedSource::StockCalendarFeedSource(std::shared_ptr<StockLogic> logic) : logic_(std::move(logic))
{
    watch_ = logic_->calendarsChanged().subscribe([this](quint64) { copy(); });
    copy();
}

StockCalendarFeedSource::~StockCalendarFeedSource() = default;

void StockCalendarFeedSource::copy()
{
    financial_ = summaryOf(logic_->financialCalendar());
    economic_ = summaryOf(logic_->economicCalendar());
}

} // namespace tavrin
