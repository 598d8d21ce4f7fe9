#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/utils/decimal/decimal.h"
#include "app/widgets/depth_book/controllers/depth_book.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// What the depth panel lists, top to bottom.
struct MarketDepthView {
    static constexpr int levels = 5;

    // The first asks received, the best one last (next to the middle).
    QList<MarketQuoteDepthItem> asks;
    // The first bids received, in order.
    QList<MarketQuoteDepthItem> bids;
    // Halfway between the best ask and the best bid, else the one side's
    // best price; none without levels.
    std::optional<Decimal> middle;

    // The middle with 4 decimals, or the waiting notice.
    QString middleText() const;
};

// The market destination's order book of the selected instrument. It
// registers the ticker on the instrument's own market; the book itself
// comes through other owners' depth subscriptions.
class MarketDepthState {
public:
    MarketDepthState(InstrumentKey instrument, std::function<void()> changed,
                     QuoteFeedServices services = QuoteFeedServices::app());

    void setUp() { book_.setUp(); }
    // Another pair forgets the book and moves the registration; the same
    // pair changes nothing.
    void setInstrument(InstrumentKey instrument) { book_.setInstrument(std::move(instrument)); }
    bool handleDepth(const MarketQuoteDepth &depth) { return book_.handleDepth(depth); }

    MarketDepthView view() const;
    // Halfway between the two prices, exactly.
    static Decimal middleOf(const Decimal &bestAsk, const Decimal &bestBid) { return DepthBook::middleOf(bestAsk, bestBid); }

    const QString &symbol() const noexcept { return book_.symbol(); }
    MarketType market() const noexcept { return book_.market(); }
    const std::optional<MarketQuoteDepth> &depth() const noexcept { return book_.depth(); }
    const QString &owner() const noexcept { return book_.owner(); }

private:
    DepthBook book_;
};

} // namespace tavrin
