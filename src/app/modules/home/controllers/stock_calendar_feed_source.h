#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"
#include "app/utils/reactive/subscription.h"

#include <memory>

namespace tavrin {

class StockLogic;

// The stock workspace's calendar summaries as the standard shell's
// calendar rail reads them: the flags as the events, the count.
class StockCalendarFeedSource final : public StockCalendarFeed {
public:
    explicit StockCalendarFeedSource(std::shared_ptr<StockLogic> logic);
    ~StockCalendarFeedSource() override;

    const Observable<std::optional<CalendarSummary>> &financialSummary() const override { return financial_; }
    const Observable<std::optional<CalendarSummary>> &economicSummary() const override { return economic_; }

private:
    void copy();

    std::shared_ptr<StockLogic> logic_;
    Observable<std::optional<CalendarSummary>> financial_;
    Observable<std::optional<CalendarSummary>> economic_;
    Subscription watch_;
};

} // namespace tavrin
