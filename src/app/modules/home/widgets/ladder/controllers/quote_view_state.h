#pragma once

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/utils/reactive/subscription.h"

#include <functional>
#include <vector>

namespace tavrin {

// What the quote views of one instrument share: the instrument, the feed
// registrations, the quote listener and the call that asks the view to
// repaint when an event changed what it shows. UI thread only.
class QuoteViewState {
public:
    QuoteViewState(const QuoteViewState &) = delete;
    QuoteViewState &operator=(const QuoteViewState &) = delete;

    // Listens to the feed's events, then registers.
    void setUp();
    // Stops listening and gives up the registrations; also done on destruction.
    void dispose();

    // A quote of the feed; true when the view's content changed.
    virtual bool handleQuote(const MarketQuoteItem &quote) = 0;
    // The view is shown; hidden, the state follows no quote and, shown
    // again, takes each quote of its ticker it missed, in order (the views
    // list every price or trade), and calls back once.
    void setShown(bool shown) { quoteListener_.setShown(shown); }
    // How many quotes of the bus the state took in.
    int quotesTaken() const noexcept { return quoteListener_.taken(); }

    const InstrumentKey &instrument() const noexcept { return instrument_; }
    const QString &ticker() const noexcept { return instrument_.ticker; }
    MarketType market() const noexcept { return instrument_.market; }
    const QuoteFeed &feed() const noexcept { return feed_; }

protected:
    QuoteViewState(InstrumentKey instrument, std::function<void()> changed, QStringView ownerPrefix,
                   QuoteFeedServices services, bool withDepth);
    virtual ~QuoteViewState();

    // Further event listeners of the view, made in set-up.
    virtual void listen(std::vector<Subscription> &) {}
    // Calls back when an event changed the view.
    void changedIf(bool changed) const;
    // Moves the registrations to another instrument (unregistered from the old one).
    void moveTo(InstrumentKey instrument);
    // Registers the current instrument while set up.
    void registerFeed();
    bool isLive() const noexcept { return live_; }

private:
    InstrumentKey instrument_;
    std::function<void()> changed_;
    QuoteFeed feed_;
    bool withDepth_;
    std::vector<Subscription> subscriptions_;
    bool live_ = false;
    ShownQuoteListener quoteListener_{{.take = [this](const MarketQuoteItem &quote) { return handleQuote(quote); },
                                       .followed = [this] { changedIf(true); },
                                       .caughtUp = [this] { changedIf(true); },
                                       .everyQuoteOf = [this] { return instrument_.ticker; }}};
};

} // namespace tavrin
