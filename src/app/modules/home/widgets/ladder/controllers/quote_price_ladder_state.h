#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/modules/home/widgets/ladder/controllers/quote_ladder_layout.h"
#include "app/modules/home/widgets/ladder/controllers/quote_view_state.h"
#include "app/modules/home/widgets/ladder/controllers/recent_quote_ladder.h"
#include "app/widgets/depth_book/controllers/depth_book.h"

#include <optional>

namespace tavrin {

// The state of a price ladder for one instrument: its registrations for the
// quote and depth channels, the last order book and the recent prices. Each
// quote or depth event that changes what the ladder shows calls `changed`
// (the view repaints there). UI thread only.
class QuotePriceLadderState final : public QuoteViewState {
public:
    QuotePriceLadderState(InstrumentKey instrument, std::function<void()> changed,
                          QuoteFeedServices services = QuoteFeedServices::app());

    // The owner's new instrument: the same one registers again; another
    // one starts a fresh history and forgets the order book.
    void update(InstrumentKey instrument);

    bool handleQuote(const MarketQuoteItem &quote) override;
    bool handleDepth(const MarketQuoteDepth &depth);

    QuoteLadderLayout layout(double height, double textScale) const;

    const RecentQuoteLadder &ladder() const noexcept { return ladder_; }
    const std::optional<MarketQuoteDepth> &depth() const noexcept { return book_.depth(); }

private:
    void listen(std::vector<Subscription> &subscriptions) override;

    // Registered through the feed with the quotes.
    DepthBook book_;
    RecentQuoteLadder ladder_;
};

} // namespace tavrin
