/*
 * Switches one instrument's feed registrations and event listeners on and off together; the live
 * flag makes a repeated set-up or dispose do nothing. A move unregisters and swaps the instrument
 * but does not register the new one: that takes a call to registerFeed, which does nothing unless
 * set up.
 */
#include "app/modules/home/widgets/ladder/controllers/quote_view_state.h"

namespace tavrin {

QuoteViewState::QuoteViewState(InstrumentKey instrument, std::function<void()> changed, QStringView ownerPrefix,
                               QuoteFeedServices services, bool withDepth)
    : instrument_(std::move(instrument)), changed_(std::move(changed)),
      feed_(ownerPrefix, std::move(services)), withDepth_(withDepth)
{
}

QuoteViewState::~QuoteViewState()
{
    dispose();
}

void QuoteViewState::setUp()
{
    if (live_)
        return;
    live_ = true;
    quoteListener_.start();
    listen(subscriptions_);
    registerFeed();
}

void QuoteViewState::dispose()
{
    if (!live_)
        return;
    live_ = false;
    quoteListener_.stop();
    subscriptions_.clear();
    feed_.release(instrument_.market);
}

void QuoteViewState::changedIf(bool changed) const
{
    if (changed && changed_)
        changed_();
}

void QuoteViewState::moveTo(InstrumentKey instrument)
{
    // Has to precede the assignment, as it reads the old market from instrument_.
    feed_.unregisterFrom(instrument_.market);
    instrument_ = std::move(instrument);
}

void QuoteViewState::registerFeed()
{
    if (live_)
        feed_.registerFor(instrument_, withDepth_);
}

} // namespace tavrin
