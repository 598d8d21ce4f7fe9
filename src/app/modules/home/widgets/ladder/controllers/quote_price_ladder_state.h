#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/modules/home/widgets/ladder/controllers/quote_ladder_layout.h"
#include "app/modules/home/widgets/ladder/controllers/recent_quote_ladder.h"
#include "app/utils/reactive/subscription.h"

#include <functional>
#include <optional>

namespace tavrin {

// The state of a price ladder for one instrument: its registrations for the
// quote and depth channels, the last order book and the recent prices. Each
// quote or depth event that changes what the ladder shows calls `changed`
// (the view repaints there). UI thread only.
class QuotePriceLadderState {
public:
    QuotePriceLadderState(QString ticker, MarketType market, std::function<void()> changed,
                          QuoteFeedServices services = QuoteFeedServices::app());
    ~QuotePriceLadderState();
    QuotePriceLadderState(const QuotePriceLadderState &) = delete;
    QuotePriceLadderState &operator=(const QuotePriceLadderState &) = delete;

    // Listens to quote and depth events, then registers.
    void setUp();
    // The owner's new instrument: the same one registers again; another
    // one starts a fresh history and forgets the order book.
    void update(QString ticker, MarketType market);
    // Stops listening and gives up the registrations; also done on destruction.
    void dispose();

    // The feed's events; true when the ladder changed.
    bool handleQuote(const MarketQuoteItem &quote);
    bool handleDepth(const MarketQuoteDepth &depth);

    QuoteLadderLayout layout(double height, double textScale) const;

    const QString &ticker() const noexcept { return ticker_; }
    MarketType market() const noexcept { return market_; }
    const QuoteFeed &feed() const noexcept { return feed_; }
    const RecentQuoteLadder &ladder() const noexcept { return ladder_; }
    const std::optional<MarketQuoteDepth> &depth() const noexcept { return depth_; }

private:
    QString ticker_;
    MarketType market_;
    std::function<void()> changed_;
    QuoteFeed feed_;
    Subscription quotes_;
    Subscription depths_;
    std::optional<MarketQuoteDepth> depth_;
    RecentQuoteLadder ladder_;
    bool live_ = false;
};

} // namespace tavrin
