/*
 * Keeps a side card's body in step with the two calendar summaries. Each change in the feed runs
 * rebuild, which gathers a fresh input, asks the page table for a card and swaps it in through
 * setBody.
 */
#include "app/modules/home/widgets/standard_shell/stock_calendar_rail.h"

#include "app/modules/home/widgets/standard_shell/shell_spinner_look.h"

namespace tavrin {

StockCalendarRail::StockCalendarRail(std::shared_ptr<StockCalendarFeed> feed, const StandardShellPages &pages,
                                     QWidget *parent)
    : StandardShellSideCard(ShellTextSource::key(QStringLiteral("calendars")), nullptr, nullptr, parent),
      feed_(std::move(feed)), pages_(pages)
{
    setObjectName(QStringLiteral("stockCalendarRail"));
    if (feed_) {
        // The delivered value is ignored because rebuild reads both summaries itself.
        const auto relay = [this](const std::optional<CalendarSummary> &) { rebuild(); };
        watches_.push_back(feed_->financialSummary().subscribe(relay));
        watches_.push_back(feed_->economicSummary().subscribe(relay));
    }
    // Gives the rail its first body even without a feed.
    rebuild();
}

void StockCalendarRail::rebuild()
{
    input_ = {};
    if (feed_) {
        input_.financial = feed_->financialSummary()();
        input_.economic = feed_->economicSummary()();
    }
    // One summary is not enough: with only the financial one present, loading stays true.
    input_.loading = !input_.financial || !input_.economic;
    input_.onFinancialTap = [this] {
        if (pages_.openCalendar)
            pages_.openCalendar(this, true);
    };
    input_.onEconomicTap = [this] {
        if (pages_.openCalendar)
            pages_.openCalendar(this, false);
    };
    QWidget *card = pages_.informationCard ? pages_.informationCard(input_, this) : nullptr;
    // The ring stands in only while loading; afterwards a missing card leaves just the heading.
    if (!card && input_.loading) {
        card = centredProgressRing(shellSpinner(), this);
        card->setFixedHeight(64);
    }
    setBody(card);
}

} // namespace tavrin
