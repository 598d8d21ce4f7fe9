#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_depth_state.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

QString MarketDepthView::middleText() const
{
    return middle ? decimalFixedText(*middle, 4) : QStringLiteral("等待盘口数据");
}

MarketDepthState::MarketDepthState(QString symbol, MarketType market, std::function<void()> changed,
                                   QuoteFeedServices services)
    : symbol_(std::move(symbol)), market_(market), changed_(std::move(changed)), services_(std::move(services)),
      owner_(marketDataOwnerKey(QStringLiteral("full-market-depth-")))
{
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
}

MarketDepthState::~MarketDepthState()
{
    depthSubscription_ = {};
    if (!live_)
        return;
    services_.registry->unregister(owner_, market_);
    sync();
}

void MarketDepthState::setUp()
{
    if (live_)
        return;
    live_ = true;
    depthSubscription_ = eventBus().subscribe<MarketQuoteDepthEvent>([this](const MarketQuoteDepthEvent &event) {
        if (handleDepth(event.data) && changed_)
            changed_();
    });
    registerSymbol();
}

void MarketDepthState::setInstrument(QString symbol, MarketType market)
{
    if (symbol == symbol_ && market == market_)
        return;
    if (live_)
        services_.registry->unregister(owner_, market_);
    symbol_ = std::move(symbol);
    market_ = market;
    depth_.reset();
    if (live_)
        registerSymbol();
    if (changed_)
        changed_();
}

void MarketDepthState::registerSymbol()
{
    services_.registry->registerTickers(owner_, market_, symbol_.isEmpty() ? QStringList() : QStringList{symbol_});
    sync();
}

bool MarketDepthState::handleDepth(const MarketQuoteDepth &depth)
{
    if (!QuoteFeed::matches(depth.marketType, depth.ticker, symbol_, market_))
        return false;
    depth_ = depth;
    return true;
}

Decimal MarketDepthState::middleOf(const Decimal &bestAsk, const Decimal &bestBid)
{
    static const Decimal half = Decimal::parse(QStringView(u"0.5"));
    return bestAsk + (bestBid - bestAsk) * half;
}

MarketDepthView MarketDepthState::view() const
{
    MarketDepthView shown;
    if (!depth_)
        return shown;
    shown.asks = depth_->asks.mid(0, MarketDepthView::levels);
    std::reverse(shown.asks.begin(), shown.asks.end());
    shown.bids = depth_->bids.mid(0, MarketDepthView::levels);
    if (!depth_->asks.isEmpty() && !depth_->bids.isEmpty())
        shown.middle = middleOf(depth_->asks.first().price, depth_->bids.first().price);
    else if (!depth_->asks.isEmpty())
        shown.middle = depth_->asks.first().price;
    else if (!depth_->bids.isEmpty())
        shown.middle = depth_->bids.first().price;
    return shown;
}

void MarketDepthState::sync() const
{
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

} // namespace tavrin
