/*
 * Joins two feeds into one picture of the book: depth levels held by book_ and the ask of the last
 * matching quote held here. Events update that state and call the change callback, while layout()
 * computes rows, bar ratios and height afresh from it for the height it is given.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/order_book_state.h"

#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

QString OrderBookLayout::middleText() const
{
    return middlePrice ? decimalFixedText(*middlePrice, 4) : QStringLiteral("\u2014");
}

// book_ is given changed_, not the moved-from parameter, so changed_ must stay declared before
// book_: members are initialized in declaration order.
OrderBookState::OrderBookState(InstrumentKey instrument, std::function<void()> changed, QuoteFeedServices services)
    : changed_(std::move(changed)),
      book_(std::move(instrument), u"full-depth-", DepthBookRegistration::cryptoDepthChannel, changed_,
            std::move(services))
{
}

void OrderBookState::setUp()
{
    // A repeated call must not set up the book or subscribe to quotes a second time.
    if (quoteSubscription_.isActive())
        return;
    book_.setUp();
    quoteSubscription_ = eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) {
        if (handleQuote(event.data) && changed_)
            changed_();
    });
}

void OrderBookState::setInstrument(InstrumentKey instrument)
{
    if (instrument.ticker == book_.symbol() && instrument.market == book_.market())
        return;
    // layout() prefers this price over the book's, so keeping it would show the old instrument's
    // ask beside the new one's levels.
    lastPrice_.reset();
    book_.setInstrument(std::move(instrument));
}

bool OrderBookState::handleQuote(const MarketQuoteItem &quote)
{
    if (!QuoteFeed::matches(quote.marketType, quote.ticker, book_.instrument()))
        return false;
    lastPrice_ = quote.ask;
    return true;
}

double OrderBookState::volume(const std::optional<DepthVolume> &volume)
{
    return volume ? volume->groupedDrawnLength() : 0;
}

OrderBookLayout OrderBookState::layout(qreal availableHeight) const
{
    OrderBookLayout result;
    result.asks = book_.asksTowardsMiddle(OrderBookLayout::levels);
    result.bids = book_.firstBids(OrderBookLayout::levels);
    double largest = 0;
    const auto volumeOf = [](const MarketQuoteDepthItem &level) { return volume(level.volume); };
    // One maximum spans both sides, so ask and bid bars share a scale: volumes 5 and 10 against a
    // bid of 20 give 0.25, 0.5 and 1.
    for (const MarketQuoteDepthItem &level : result.asks + result.bids)
        largest = std::max(largest, volumeOf(level));
    const auto ratio = [largest, &volumeOf](const MarketQuoteDepthItem &level) {
        // When no level has a quantity, largest is 0 and the ratios are 0 instead of a division by
        // zero.
        return largest > 0 ? std::clamp(volumeOf(level) / largest, 0.0, 1.0) : 0.0;
    };
    for (const MarketQuoteDepthItem &level : result.asks)
        result.askRatios.append(ratio(level));
    for (const MarketQuoteDepthItem &level : result.bids)
        result.bidRatios.append(ratio(level));
    result.middlePrice = lastPrice_ ? lastPrice_ : book_.firstPrice();
    const qsizetype rows = result.asks.size() + result.bids.size();
    // Returns before the division by rows below; rowHeight stays 0, while the middle price is
    // already filled in.
    if (rows == 0) {
        result.notice = book_.symbol().isEmpty() ? QStringLiteral("请从市场列表选择证券") : QStringLiteral("等待深度数据");
        return result;
    }
    // With 16 rows, a height of 432 gives (432 - 32) / 16 = 25. Below 352 the rows stay at 20 and
    // need more than the available height; with few rows they stop at 30.
    result.rowHeight = std::clamp((availableHeight - OrderBookLayout::middleHeight) / qreal(rows), qreal(20), qreal(30));
    return result;
}

} // namespace tavrin
