#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/order_book_state.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

QString OrderBookLayout::middleText() const
{
    return middlePrice ? decimalFixedText(*middlePrice, 4) : QStringLiteral("\u2014");
}

OrderBookState::OrderBookState(QString symbol, MarketType market, std::function<void()> changed,
                               QuoteFeedServices services)
    : symbol_(std::move(symbol)), market_(market), changed_(std::move(changed)), services_(std::move(services)),
      owner_(marketDataOwnerKey(QStringLiteral("full-depth-")))
{
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
}

OrderBookState::~OrderBookState()
{
    subscriptions_.clear();
    if (!live_)
        return;
    if (depthChannel_)
        services_.registry->unregister(owner_, *depthChannel_);
    sync();
}

void OrderBookState::setUp()
{
    if (live_)
        return;
    live_ = true;
    const auto notify = [this](bool changed) {
        if (changed && changed_)
            changed_();
    };
    subscriptions_.push_back(eventBus().subscribe<MarketQuoteDepthEvent>(
        [this, notify](const MarketQuoteDepthEvent &event) { notify(handleDepth(event.data)); }));
    subscriptions_.push_back(eventBus().subscribe<MarketQuoteEvent>(
        [this, notify](const MarketQuoteEvent &event) { notify(handleQuote(event.data)); }));
    registerDepth(std::nullopt);
}

void OrderBookState::setInstrument(QString symbol, MarketType market)
{
    if (symbol == symbol_ && market == market_)
        return;
    const std::optional<MarketType> previous = depthType(market_);
    symbol_ = std::move(symbol);
    market_ = market;
    asks_.clear();
    bids_.clear();
    lastPrice_.reset();
    if (live_)
        registerDepth(previous);
    if (changed_)
        changed_();
}

void OrderBookState::registerDepth(std::optional<MarketType> previousType)
{
    if (const std::optional<MarketType> old = depthChannel_ ? depthChannel_ : previousType)
        services_.registry->unregister(owner_, *old);
    depthChannel_ = depthType(market_);
    if (!symbol_.isEmpty() && depthChannel_ && market_ == MarketType::crypto)
        services_.registry->registerTickers(owner_, *depthChannel_, {symbol_});
    sync();
}

void OrderBookState::sync() const
{
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

bool OrderBookState::matches(qint64 marketCode, const QString &ticker) const
{
    return QuoteFeed::matches(marketCode, ticker, symbol_, market_);
}

bool OrderBookState::handleDepth(const MarketQuoteDepth &depth)
{
    if (!matches(depth.marketType, depth.ticker))
        return false;
    asks_ = depth.asks;
    bids_ = depth.bids;
    return true;
}

bool OrderBookState::handleQuote(const MarketQuoteItem &quote)
{
    if (!matches(quote.marketType, quote.ticker))
        return false;
    lastPrice_ = quote.ask;
    return true;
}

double OrderBookState::volume(const QString &text)
{
    QString plain = text;
    plain.remove(u',');
    bool ok = false;
    const double value = plain.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

OrderBookLayout OrderBookState::layout(qreal availableHeight) const
{
    OrderBookLayout result;
    result.asks = asks_.mid(0, OrderBookLayout::levels);
    std::reverse(result.asks.begin(), result.asks.end());
    result.bids = bids_.mid(0, OrderBookLayout::levels);
    double largest = 0;
    const auto volumeOf = [](const MarketQuoteDepthItem &level) { return volume(level.volume.value_or(QString())); };
    for (const MarketQuoteDepthItem &level : result.asks + result.bids)
        largest = std::max(largest, volumeOf(level));
    const auto ratio = [largest, &volumeOf](const MarketQuoteDepthItem &level) {
        return largest > 0 ? std::clamp(volumeOf(level) / largest, 0.0, 1.0) : 0.0;
    };
    for (const MarketQuoteDepthItem &level : result.asks)
        result.askRatios.append(ratio(level));
    for (const MarketQuoteDepthItem &level : result.bids)
        result.bidRatios.append(ratio(level));
    if (lastPrice_)
        result.middlePrice = lastPrice_;
    else if (!asks_.isEmpty())
        result.middlePrice = asks_.first().price;
    else if (!bids_.isEmpty())
        result.middlePrice = bids_.first().price;
    const qsizetype rows = result.asks.size() + result.bids.size();
    if (rows == 0) {
        result.notice = symbol_.isEmpty() ? QStringLiteral("请从市场列表选择证券") : QStringLiteral("等待深度数据");
        return result;
    }
    result.rowHeight = std::clamp((availableHeight - OrderBookLayout::middleHeight) / qreal(rows), qreal(20), qreal(30));
    return result;
}

} // namespace tavrin
