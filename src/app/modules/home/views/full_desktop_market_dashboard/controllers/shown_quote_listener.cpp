/*
 * Passes feed quotes to a state's callbacks while its view is shown and replays the missed ones
 * when it is shown again. The started and shown flags together decide whether it is subscribed.
 * Live and replayed quotes both go through the private take, which counts them and reports whether
 * the state changed.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.h"

#include "app/modules/home/views/full_desktop_market_dashboard/controllers/latest_market_quotes.h"
#include "app/utils/clock/clock.h"

namespace tavrin {

ShownQuoteListener::ShownQuoteListener(Calls calls) : calls_(std::move(calls)) {}

ShownQuoteListener::Calls ShownQuoteListener::repaintingWithin(std::chrono::milliseconds window, Timer &timer,
                                                               std::function<bool(const MarketQuoteItem &)> take,
                                                               std::function<void()> changed)
{
    return {.take = std::move(take),
            .followed =
                [window, &timer, changed] {
                    // The first change starts the window and later ones join it: with a 100 ms
                    // window, changes at 0, 30 and 90 ms give one repaint at 100. The timer is
                    // held by reference, so it must outlive these calls.
                    if (!timer.isActive())
                        timer = Clock::current().singleShot(window, changed);
                },
            .caughtUp =
                [&timer, changed] {
                    timer.cancel();
                    changed();
                }};
}

void ShownQuoteListener::start()
{
    if (started_)
        return;
    started_ = true;
    // Started while hidden, it only sets the flag; setShown(true) subscribes later.
    if (shown_)
        listen();
}

void ShownQuoteListener::stop()
{
    started_ = false;
    listening_ = {};
    keeping_ = {};
}

bool ShownQuoteListener::take(const MarketQuoteItem &quote)
{
    ++taken_;
    return calls_.take(quote);
}

void ShownQuoteListener::listen()
{
    listening_ = LatestMarketQuotes::instance().follow([this](const MarketQuoteItem &quote) { hand(quote); });
}

void ShownQuoteListener::hand(const MarketQuoteItem &quote)
{
    if (take(quote) && calls_.followed)
        calls_.followed();
}

void ShownQuoteListener::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (!started_)
        return;
    LatestMarketQuotes &latest = LatestMarketQuotes::instance();
    if (!shown) {
        listening_ = {};
        // Marks where the catch-up begins: if 40 quotes were heard at hiding, the replay starts
        // after the 40th.
        hiddenAfter_ = latest.heard();
        kept_ = calls_.everyQuoteOf ? calls_.everyQuoteOf() : QString();
        if (!kept_.isEmpty())
            keeping_ = latest.keepEvery(kept_);
        return;
    }
    bool changed = false;
    // take comes first in the expression so that short-circuiting cannot skip quotes once one has
    // changed the state.
    const auto catchUp = [&](const MarketQuoteItem &quote) { changed = take(quote) || changed; };
    if (keeping_.isActive()) {
        if (calls_.missedSome && !latest.keptEverySince(kept_, hiddenAfter_))
            calls_.missedSome();
        else
            latest.forEveryKeptSince(kept_, hiddenAfter_, catchUp);
        keeping_ = {};
    } else {
        latest.forEachSince(hiddenAfter_, catchUp);
    }
    listen();
    if (changed && calls_.caughtUp)
        calls_.caughtUp();
}

} // namespace tavrin
