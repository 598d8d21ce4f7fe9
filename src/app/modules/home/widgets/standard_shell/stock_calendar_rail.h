#pragma once

#include "app/modules/home/widgets/standard_shell/standard_shell_side_card.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/utils/reactive/subscription.h"

#include <memory>
#include <vector>

namespace tavrin {

// The economic and financial calendar summaries of the stock workspace in
// the compact calendar card; loading while either summary is absent (and
// while there is no stock controller). A tap on a panel opens its calendar.
class StockCalendarRail : public StandardShellSideCard {
    Q_OBJECT

public:
    StockCalendarRail(std::shared_ptr<StockCalendarFeed> feed, const StandardShellPages &pages,
                      QWidget *parent = nullptr);

    // What the calendar card was last given.
    const CalendarCardInput &input() const noexcept { return input_; }

private:
    void rebuild();

    std::shared_ptr<StockCalendarFeed> feed_;
    const StandardShellPages &pages_;
    CalendarCardInput input_;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
