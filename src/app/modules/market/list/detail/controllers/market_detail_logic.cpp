/*
 * Runs the detail page of one instrument: it shows the list row's values first, lays the loaded
 * ticker detail over them, then follows live quote and depth frames and passes the form's orders
 * to the order flow. Set-up seeds the state and subscribes before it waits for the detail, so
 * frames can arrive first and the merge keeps what they wrote. Frames and the loaded detail reach
 * the buy and sell price through one function, and the order amounts are worked out from those
 * prices. Loads take a watch on the object's life before they wait and check it before they touch
 * a member again.
 */
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/models/market/market_dto_bool_ext.h"
#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/detail_order_texts.h"
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_navigator.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"
#include "app/utils/function_util/show_error_tip_toast.h"

#include <algorithm>

namespace tavrin {

namespace {

// Fills the callbacks the caller left empty, because calling an empty std::function throws; the
// rest of the class can then call both without a check.
MarketDetailLogicOptions withDefaults(MarketDetailLogicOptions options)
{
    if (!options.openTradeHome)
        options.openTradeHome = [](std::optional<QString> key) { TradeResultDialogNavigator::openTradeHome(key); };
    if (!options.showToast)
        options.showToast = [](QString message, std::chrono::milliseconds duration) {
            showErrorTipToast(fullDesktopText(message), duration);
        };
    return options;
}

// The value of the general price format (six digits in all, the fraction
// cut) of a price without a precision: the price cut to the places its
// integral digits leave, a minus sign counting as one.
Decimal generalPrice(const Decimal &price)
{
    // 1234.5678 has four integral digits and keeps two places: 1234.56. With a minus sign the
    // count is five, which gives -1234.5. 0.1234567 counts its zero as one digit and becomes
    // 0.12345.
    constexpr int kDigits = 6;
    int integral = price.sign() < 0 ? 2 : 1;
    const std::optional<qint64> whole = price.truncatedToInt64();
    // Without a 64-bit whole part there are no digits to count, so the fraction is dropped
    // entirely.
    if (!whole)
        return decimalTruncated(price, 0);
    // Integer division rounds toward zero, so a negative whole part also ends at 0 and needs no
    // absolute value.
    for (qint64 rest = *whole / 10; rest != 0; rest /= 10)
        ++integral;
    // Seven or more integral digits would make the difference negative; the floor of 0 keeps the
    // whole number, so 1234567.8 becomes 1234567.
    return decimalTruncated(price, std::max(0, kDigits - integral));
}


// Absent fields become empty texts or 0. The time is the moment given by the caller, so the rows
// of one loaded page share it.
NewsItem newsItemOf(const NewsListItemDTO &dto, const QDateTime &now)
{
    NewsItem item;
    item.id = dto.id.value_or(QString());
    item.title = dto.title.value_or(QString());
    item.create_by = dto.createBy.value_or(QString());
    item.cover_img = dto.coverImg.value_or(QString());
    item.create_avatar = dto.createAvatar.value_or(QString());
    item.like_count = dto.likeCount.value_or(0);
    item.time = now;
    return item;
}

bool tradesHere(MarketType market)
{
    return market != MarketType::stock && market != MarketType::fund && market != MarketType::etf;
}

} // namespace

// The base reads registry and sync before options is moved from; after that only options_ may be
// used. Members are built in the header's order, so instrument_, options_, api_ and pageService_
// must stay declared ahead of depthBook_ and orderFlow_, which are built from them. A service that
// is not found leaves a null pointer, which the methods here test before use.
MarketDetailLogic::MarketDetailLogic(InstrumentKey instrument, MarketListItem listItem, MarketDetailLogicOptions options)
    : MarketSubscriptionLifecycleMixin(options.registry, options.sync),
      instrument_(std::move(instrument)),
      listItem_(std::move(listItem)),
      options_(withDefaults(std::move(options))),
      api_(DependencyContainer::instance().tryFind<ApiProvider>()),
      walletService_(DependencyContainer::instance().tryFind<WalletService>()),
      pageService_(DependencyContainer::instance().tryFind<PageService>()),
      depthBook_(instrument_, u"", DepthBookRegistration::none, {}, QuoteFeedServices{}),
      orderFlow_(api_, pageService_, DetailOrderFlowOptions{options_.presenter, options_.openTradeHome})
{
}

MarketDetailLogic::~MarketDetailLogic()
{
    // The handlers write members such as usdAsk_ that are declared after subscriptions_ and are
    // therefore destroyed before it, so the handlers have to go first.
    subscriptions_.clear();
}

QString MarketDetailLogic::containerTag(const InstrumentKey &instrument)
{
    return instrument.text() + QStringLiteral("Detail");
}

QCoro::Task<void> MarketDetailLogic::initialized() const
{
    if (!setUp_)
        co_return;
    // The copy lives in this coroutine's frame, so the wait does not go back to setUp_ if the
    // logic is destroyed meanwhile.
    const SharedOperation<void> operation = *setUp_;
    co_await operation.join();
}

// ---- set-up and close ------------------------------------------------------

void MarketDetailLogic::onInit()
{
    // A QCoro task starts running at once, so the list values and the subscriptions are in place
    // when this returns; only the wait for the ticker detail is left over.
    setUp_.emplace(setUp());
}

QCoro::Task<void> MarketDetailLogic::setUp()
{
    const AliveToken::Watch alive = alive_.watch();
    // The list row goes in before subscribing, since it would otherwise overwrite the values of a
    // newer live frame.
    initDetailFromList();
    subQuote();
    // onRefresh loads the top traders as well. For a stock, the separate load that follows finds
    // topTradersLoading_ set while that request is still running and returns at once.
    if (instrument_.market == MarketType::stock)
        startDetached(onRefresh(), QStringLiteral("the market detail's first news"));
    startDetached(loadTopRankByTicker(), QStringLiteral("the market detail's top traders"));
    coinType_ = walletService_ ? walletService_->coinType()() : CoinType::usdt;
    // Without USDT support, or without a page service to ask, the wallet's choice is overridden
    // with usd.
    if (!pageService_ || !pageService_->supportUSDT())
        coinType_ = CoinType::usd;

    std::optional<ApiBaseResponseModel<TickerDetailDTO>> answer;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>> asked =
            api_->marketGetTickerDetail(TickerDTO{instrument_.ticker, marketTypeEnum(instrument_.market)});
        answer = co_await std::move(asked);
    } catch (const std::exception &) {
        // The page keeps the list row's values and offers no order entry.
    }
    // A failed load ends the set-up here: canOrder_ stays false, no fees are set and the order
    // flow does not start listening.
    if (alive.expired() || isClosed() || !answer)
        co_return;

    const TickerDetailDTO &data = answer->data;
    initDetailFromNewApi(data);
    high24h_ = data.high ? decimalToDouble(*data.high) : 0.0;
    low24h_ = data.low ? decimalToDouble(*data.low) : 0.0;
    isFavorite_ = detail_().isFocus;
    // The detail may have changed the price precision, which decides whether the prices are cut,
    // so both are derived again.
    asyncPrice();
    marginRatio_ = marginRatios().first();
    InterestAndFeeItem fees;
    // The two fund rates are kept as display texts with two decimals, while the opening and
    // closing fees stay exact because the order cost is calculated from the opening fee.
    fees.buyFundRate = data.buyRate ? decimalFixedText(*data.buyRate, 2) : QStringLiteral("0.00");
    fees.sellFundRate = data.sellRate ? decimalFixedText(*data.sellRate, 2) : QStringLiteral("0.00");
    fees.fee = data.openFee.value_or(Decimal());
    fees.closeFee = data.closeFee.value_or(Decimal());
    interestAndFee_ = fees;

    orderFlow_.listen();
    MarketSubscriptionLifecycleMixin::onInit();
}

void MarketDetailLogic::onClose()
{
    orderFlow_.close();
    subscriptions_.clear();
    MarketSubscriptionLifecycleMixin::onClose();
}

void MarketDetailLogic::initDetailFromList()
{
    // The edits go into a copy that is assigned back once, so an observer of detail_ sees the
    // finished record and no half-filled one.
    MarketDetailItem item = detail_();
    item.percent = decimalRounded(listItem_.percent, 2);
    // Forex moves are small: a change of 0.00123 would become 0.00 with two decimals and survives
    // with six.
    item.change = decimalRounded(listItem_.change, instrument_.market == MarketType::forex ? 6 : 2);
    item.ask = generalPrice(listItem_.ask);
    item.bid = generalPrice(listItem_.bid);
    item.pricePrecision = listItem_.pricePrecision;
    detail_ = item;
    buyPrice_ = detail_().ask;
    sellPrice_ = detail_().bid;
}

void MarketDetailLogic::initDetailFromNewApi(const TickerDetailDTO &data)
{
    symbol_ = data.symbol.value_or(instrument_.ticker);
    // An absent flag compares unequal to true, so ordering stays off unless the server allows it
    // explicitly.
    canOrder_ = data.canOrder == true;
    MarketDetailItem item = detail_();
    item.ticker = data.ticker.value_or(instrument_.ticker);
    item.name = data.name.value_or(QString());
    item.fullName = data.fullName.value_or(QString());
    item.logo = data.logo.value_or(QString());
    item.maxAmount = data.maxAmount;
    item.minAmount = data.minAmount;
    notionalText_ = amountConversionDecimal(data.quoteVolume.value_or(Decimal()));
    // Live quotes may have come first: what they set stays.
    const auto keepLive = [](Decimal &field, const std::optional<Decimal> &loaded) {
        // Zero stands for a value no quote has set. If a live high of 105 is already there, a
        // loaded 104 is ignored; if the field is still 0, it takes the 104.
        if (field.isZero())
            field = loaded.value_or(Decimal());
    };
    keepLive(item.open, data.open);
    keepLive(item.close, data.close);
    keepLive(item.high, data.high);
    keepLive(item.low, data.low);
    if (item.volume.text() == u"0")
        item.volume = FeedVolume(data.volume ? QString::number(*data.volume) : QStringLiteral("0"));
    if (item.number == 0)
        item.number = data.number.value_or(0);
    // Quote frames do not write the fields from here on, so the loaded values simply replace them.
    // The favourite flag cannot have been toggled earlier either, as onFocus waits for the ticker
    // filled in above.
    item.isFocus = data.hasFocus == true;
    item.pricePrecision = data.pricePrecision;
    item.tickSize = data.tickSize;
    item.maxQty = data.maxQty;
    item.quantityPrecision = data.quantityPrecision;
    detail_ = item;
}

// ---- live quotes and depth --------------------------------------------------

bool MarketDetailLogic::subscribesDepth() const
{
    // Both conditions matter: the page service must offer depth, and the market must have a depth
    // type, which registerTickers dereferences relying on this check.
    return hasDepth() && depthType(instrument_.market).has_value();
}

void MarketDetailLogic::subQuote()
{
    QStringList tickers{instrument_.ticker};
    // A pair with no dollar at either end needs a second quote to be priced in dollars: EUR/GBP
    // takes the part before the slash and adds EUR/USD. EUR/USD and USD/JPY need only their own
    // ticker.
    if (instrument_.market == MarketType::forex && isOtherUSD()) {
        usdQuoteTicker_ = instrument_.ticker.section(u'/', 0, 0) + QStringLiteral("/USD");
        tickers.append(usdQuoteTicker_);
    }
    subscribedTickers_ = tickers;
    registerTickers();
    syncSubscriptions();
    subscriptions_.clear();
    // The handlers hold a bare this, so they must not outlive the object; subscriptions_ bounds
    // their life and is cleared on close and on destruction.
    subscriptions_.push_back(eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) {
        updateFrame(event.data);
    }));
    if (subscribesDepth())
        subscriptions_.push_back(eventBus().subscribe<MarketQuoteDepthEvent>([this](const MarketQuoteDepthEvent &event) {
            updateDepthFrame(event.data);
        }));
}

// Shared by the first subscription and by resume. The conversion ticker is registered for depth
// too, so the dollar prices can come from either kind of frame.
void MarketDetailLogic::registerTickers()
{
    registerSubscription(instrument_.market, subscribedTickers_);
    if (subscribesDepth())
        registerSubscription(*depthType(instrument_.market), subscribedTickers_);
}

void MarketDetailLogic::pauseMarketSubscriptions()
{
    // An empty list means subQuote has not run, so there is nothing to bring up to date.
    if (!subscribedTickers_.isEmpty())
        syncSubscriptions();
}

void MarketDetailLogic::resumeMarketSubscriptions()
{
    if (subscribedTickers_.isEmpty())
        return;
    // Registering comes before the sync so that the sync already finds the tickers.
    registerTickers();
    syncSubscriptions();
}

void MarketDetailLogic::updateFrame(const MarketQuoteItem &quote)
{
    // The conversion ticker belongs to no page of its own.
    if (instrument_.market == MarketType::forex && !usdQuoteTicker_.isEmpty() && quote.ticker == usdQuoteTicker_) {
        usdAsk_ = quote.ask;
        usdBid_ = quote.bid;
    }
    // A conversion quote ends here as well: its dollar prices are stored above, but EUR/USD is not
    // the page's own EUR/GBP and must not change its record.
    if (!carries(instrument_.market, quote.marketType) || quote.ticker != instrument_.ticker)
        return;
    MarketDetailItem item = detail_();
    item.percent = quote.percent;
    item.ask = quote.ask;
    item.bid = quote.bid;
    item.change = quote.change;
    item.high = quote.high;
    item.low = quote.low;
    item.volume = quote.volume;
    item.number = quote.number;
    item.open = quote.open;
    item.close = quote.close;
    // The day's high only rises: after 105, a quote with 103 leaves it at 105. A high of 0 or less
    // carries no information and is skipped.
    if (quote.high.sign() > 0)
        high24h_ = std::max(high24h_(), decimalToDouble(quote.high));
    if (quote.low.sign() > 0) {
        // A low of 0 is not known yet: the first quote's low starts it.
        const double low = decimalToDouble(quote.low);
        // Taking the minimum with an unknown 0 would hold the low at 0 for good. From 0, a quote
        // of 98 gives 98, and a later 99 leaves it there.
        low24h_ = low24h_() > 0 ? std::min(low24h_(), low) : low;
    }
    // A turnover that is not a number keeps the last readable one.
    if (const std::optional<Quantity> &turnover = quote.quoteVolume.quantity())
        notionalText_ = amountConversionDecimal(turnover->decimal());
    detail_ = item;
    // Has to follow the assignment above, because the prices are read from detail_.
    asyncPrice();

    // Passes the quote on to chart listeners as a frame with a single price, the ask serving as
    // both open and close. A volume that cannot be read as a number is sent as 0.
    KLineFrame frame;
    frame.market = value(instrument_.market).toString();
    frame.ticker = instrument_.ticker;
    frame.time = QDateTime::fromMSecsSinceEpoch(quote.time, Qt::UTC);
    frame.open = quote.ask;
    frame.close = quote.ask;
    frame.volume = quote.volume.quantity() ? quote.volume.quantity()->decimal() : Decimal();
    frame.quoteVolume = Decimal::fromInt64(quote.number);
    frame.formKline = false;
    eventBus().fire(KLineFrameEvent(std::move(frame)));
}

void MarketDetailLogic::updateDepthFrame(const MarketQuoteDepth &frame)
{
    if (instrument_.market == MarketType::forex && !usdQuoteTicker_.isEmpty() && frame.ticker == usdQuoteTicker_) {
        // The first level of a side is its best price. A side without levels keeps the last dollar
        // price instead of falling to nothing.
        if (!frame.asks.isEmpty())
            usdAsk_ = frame.asks.first().price;
        if (!frame.bids.isEmpty())
            usdBid_ = frame.bids.first().price;
    }
    // A frame the book does not take leaves the levels and prices untouched; the dollar prices
    // above have been updated by then.
    if (!depthBook_.handleDepth(frame))
        return;
    askLevels_ = depthBook_.asks();
    bidLevels_ = depthBook_.bids();
    asyncPrice();
}

// Chooses the source of the buy and sell price. In a market with depth they follow the best book
// levels alone, so a quote changes detail_ but not these two; otherwise they follow the quote's
// ask and bid.
void MarketDetailLogic::asyncPrice()
{
    if (hasDepth()) {
        if (!askLevels_().isEmpty())
            buyPrice_ = formatPriceFromPre(askLevels_().first().price);
        if (!bidLevels_().isEmpty())
            sellPrice_ = formatPriceFromPre(bidLevels_().first().price);
        // Until the book has levels, the prices seeded from the list row stay, and a side that
        // becomes empty keeps its last price.
        return;
    }
    buyPrice_ = formatPriceFromPre(detail_().ask);
    sellPrice_ = formatPriceFromPre(detail_().bid);
}

Decimal MarketDetailLogic::formatPriceFromPre(const Decimal &price) const
{
    // A known precision leaves the price exact and rounding to the display; without one, 1.2345678
    // becomes 1.23456.
    return detail_().pricePrecision ? price : generalPrice(price);
}

// ---- getters ---------------------------------------------------------------

bool MarketDetailLogic::hasInfo() const
{
    return !detail_().ticker.isEmpty();
}

bool MarketDetailLogic::hasDepth() const
{
    return pageService_ && pageService_->checkMarketHasDepth(instrument_.market);
}

bool MarketDetailLogic::hasKline() const
{
    return pageService_ && pageService_->checkMarketHasKline(instrument_.market);
}

QList<KlineTypeEnum> MarketDetailLogic::allowTimeType() const
{
    using K = KlineTypeEnum;
    switch (instrument_.market) {
    case MarketType::forex:
    case MarketType::spot:
        return {K::realTime, K::thirtyMinute, K::oneHour, K::oneDay, K::oneWeek, K::oneMonth};
    case MarketType::crypto:
        return {K::realTime,  K::oneMinute, K::fifteenMinute, K::thirtyMinute, K::oneHour,
                K::twoHour,   K::fortHour,  K::oneDay,        K::oneWeek,      K::oneMonth};
    default:
        return {K::realTime, K::oneMinute, K::oneHour, K::oneDay, K::oneWeek, K::oneMonth};
    }
}

QString MarketDetailLogic::priceToPrecision(const Decimal &price) const
{
    if (price.isZero())
        return QStringLiteral("--");
    const auto precision = detail_().pricePrecision;
    return precision ? decimalFixedText(price, int(*precision)) : price.toString();
}

Decimal MarketDetailLogic::nowPrice() const
{
    return isBuy_ ? buyPrice_() : sellPrice_();
}

Decimal MarketDetailLogic::usdNowPrice() const
{
    return isBuy_ ? usdAsk_() : usdBid_();
}

bool MarketDetailLogic::isUSD() const
{
    return instrument_.ticker.startsWith(u"USD");
}

bool MarketDetailLogic::isEndUSD() const
{
    return instrument_.ticker.endsWith(u"USD");
}

bool MarketDetailLogic::isOtherUSD() const
{
    return !isUSD() && !isEndUSD();
}

// For forex the result is in dollars. One EUR of EUR/USD costs the pair's own price, say 1.08; one
// unit of USD/JPY is a dollar itself, so 1; one EUR of EUR/GBP takes the EUR/USD price, which is 0
// until its first frame.
Decimal MarketDetailLogic::unitPrice() const
{
    if (instrument_.market != MarketType::forex)
        return nowPrice();
    if (isOtherUSD())
        return usdNowPrice();
    return isEndUSD() ? nowPrice() : Decimal::fromInt64(1);
}

std::optional<Decimal> MarketDetailLogic::orderLimitPrice() const
{
    if (!isLimitOrder_())
        return std::nullopt;
    if (instrument_.market != MarketType::forex)
        return limitPrice_();
    // The limit typed for EUR/GBP is in pounds and cannot be used as a dollar price, so the amount
    // is worked out with the live conversion price instead.
    if (isOtherUSD())
        return usdNowPrice();
    return isEndUSD() ? limitPrice_() : Decimal::fromInt64(1);
}

Decimal MarketDetailLogic::balance() const
{
    if (!walletService_)
        return Decimal();
    return walletService_->balance().balanceOf(coinType_()).amount();
}

// The result is never empty, and setUp relies on that when it takes the first entry as the
// starting leverage.
QList<qint64> MarketDetailLogic::marginRatios() const
{
    const PageService::MakerInfo maker = pageService_ ? pageService_->makerInfo()() : nullptr;
    if (maker && maker->marginRateList) {
        const auto ratios = byType(*maker->marginRateList, instrument_.market);
        // An empty list offers no leverage to choose: trade unleveraged.
        if (ratios && !ratios->isEmpty())
            return *ratios;
    }
    return {1};
}

QList<CoinType> MarketDetailLogic::paymentList() const
{
    QList<CoinType> coins;
    if (pageService_ && pageService_->supportUSD())
        coins.append(CoinType::usd);
    if (pageService_ && pageService_->supportUSDT())
        coins.append(CoinType::usdt);
    return coins;
}

QuantityStep MarketDetailLogic::quantityStep() const
{
    return QuantityStep::ofPrecision(detail_().quantityPrecision);
}

OrderAmountItem MarketDetailLogic::orderAmountItem() const
{
    return getOrderAmount(orderAmountInput());
}

OrderCost MarketDetailLogic::orderCost() const
{
    return getOrderCost(orderAmountInput());
}

// The one source of figures for both orderAmountItem and orderCost, so the amount shown and its
// parts come from the same inputs.
OrderAmountInput MarketDetailLogic::orderAmountInput() const
{
    const MarketDetailItem &item = detail_();
    OrderAmountInput input;
    input.balance = balance();
    if (interestAndFee_)
        input.feeRate = interestAndFee_->fee;
    input.leverage = Decimal::fromInt64(marginRatio_());
    // Until the detail supplies limits, or where it has none, the order is bounded by amounts of
    // 100 to 2000000 and a quantity of 1000.
    input.maxAmount = item.maxAmount.value_or(Decimal::fromInt64(2000000));
    input.minAmount = item.minAmount.value_or(Decimal::fromInt64(100));
    input.quantity = quantity_();
    input.quantityStep = quantityStep();
    input.maxQuantity = item.maxQty.value_or(Decimal::fromInt64(1000));
    input.unitPrice = unitPrice();
    input.limitPrice = orderLimitPrice();
    return input;
}

// ---- news, traders, favourite ----------------------------------------------

QCoro::Task<void> MarketDetailLogic::onRefresh()
{
    // A load still running belongs to the old list: its answer is dropped.
    ++newsRound_;
    // Clearing the flag lets getNews start although an overtaken load is still waiting. That load
    // leaves the flag alone later, because its round number no longer matches.
    newsLoading_ = false;
    newsPage_ = 1;
    newsFinished_ = false;
    newsList_ = QList<NewsItem>();
    // Both tasks are started before either is awaited, so the two requests run side by side.
    QCoro::Task<void> news = getNews();
    QCoro::Task<void> traders = loadTopRankByTicker();
    co_await std::move(news);
    co_await std::move(traders);
}

QCoro::Task<void> MarketDetailLogic::getNews()
{
    if (newsLoading_ || newsFinished_())
        co_return;
    newsLoading_ = true;
    const AliveToken::Watch alive = alive_.watch();
    const qint64 round = newsRound_;
    PageQuery<TickerDTO> query{newsPage_, newsPageSize, TickerDTO{instrument_.ticker, marketTypeEnum(instrument_.market)}};
    std::optional<ApiBaseResponseModel<PageResultTotal<NewsListItemDTO>>> answer;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<PageResultTotal<NewsListItemDTO>>> asked =
            api_->marketGetTickerNewsList(query);
        answer = co_await std::move(asked);
    } catch (const std::exception &) {
        // Paging ends; the list keeps what it has.
    }
    // The overtaken load leaves without resetting newsLoading_, which by now belongs to the newer
    // load. For example, a load begun in round 0 finds round 1 after a refresh and drops its rows.
    if (alive.expired() || round != newsRound_)
        co_return;
    // A failure and an empty page both end the paging; only onRefresh opens it again.
    if (!answer || answer->data.items.isEmpty()) {
        newsFinished_ = true;
    } else {
        const QDateTime now = Clock::current().now().toUTC();
        QList<NewsItem> list = newsList_();
        for (const NewsListItemDTO &dto : std::as_const(answer->data.items))
            list.append(newsItemOf(dto, now));
        newsList_ = std::move(list);
        // The page number advances only after rows were added, so after page 1 the next call asks
        // for page 2.
        ++newsPage_;
    }
    newsLoading_ = false;
}

QCoro::Task<void> MarketDetailLogic::loadTopRankByTicker()
{
    if (topTradersLoading_())
        co_return;
    topTradersLoading_ = true;
    const AliveToken::Watch alive = alive_.watch();
    auto code = marketTypeEnum(instrument_.market);
    // A market without a code of its own is asked for under the code of its base market, if it has
    // one.
    if (!code && baseType(instrument_.market))
        code = marketTypeEnum(*baseType(instrument_.market));
    const TickerDTO body{instrument_.ticker, code};
    std::optional<ApiBaseResponseModel<QList<PilotTopRankByTickerItemDTO>>> answer;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<QList<PilotTopRankByTickerItemDTO>>> asked =
            api_->pilotGetTopRankListByTicker(body);
        answer = co_await std::move(asked);
    } catch (const std::exception &) {
        // The previous list stays.
    }
    if (alive.expired())
        co_return;
    // Both 200 and 0 count as success; with another code the list shown so far is kept.
    if (answer && (answer->code == 200 || answer->code == 0)) {
        QList<TraderData> traders;
        traders.reserve(answer->data.size());
        for (const PilotTopRankByTickerItemDTO &row : std::as_const(answer->data))
            traders.append(traderDataFromRankItem(row));
        topTraders_ = std::move(traders);
    }
    // Reached after a failure too, since a flag left set would block later loads.
    topTradersLoading_ = false;
}

QCoro::Task<void> MarketDetailLogic::onFocus()
{
    if (!hasInfo())
        co_return;
    // The wanted state is fixed before the request, so a second call made before the answer asks
    // for the same state instead of undoing the first.
    const bool favourite = !detail_().isFocus;
    const AliveToken::Watch alive = alive_.watch();
    const TickerDTO body{instrument_.ticker, marketTypeEnum(instrument_.market)};
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<bool>> asked =
            favourite ? api_->marketFavoriteTicker(body) : api_->marketUnfavoriteTicker(body);
        co_await std::move(asked);
    } catch (const std::exception &) {
        co_return; // the old flag stays
    }
    if (alive.expired())
        co_return;
    // The record is read again after the wait, because quotes may have replaced it meanwhile and
    // an older copy would bring back stale prices.
    MarketDetailItem item = detail_();
    item.isFocus = favourite;
    detail_ = item;
    isFavorite_ = favourite;
    // Fired last, so a listener that reads this logic finds the new flag already in place.
    eventBus().fire(TickerFavoriteChangedEvent(instrument_.ticker, instrument_.market, favourite));
}

// ---- the order flow --------------------------------------------------------

QCoro::Task<void> MarketDetailLogic::onShowTradeSheet(TradeSheetOpener openForm)
{
    if (!tradesHere(instrument_.market)) {
        options_.showToast(keyText(QStringLiteral("StayTuned")), std::chrono::seconds(3));
        co_return;
    }
    // Each opening starts as a buy with quantity 0; the leverage, the coin and the limit choices
    // carry over from the last time.
    isBuy_ = true;
    quantity_ = Decimal();
    setKeepSubscriptionsActive(true);
    const AliveToken::Watch alive = alive_.watch();
    std::optional<TradeEntity> entity;
    try {
        QCoro::Task<std::optional<TradeEntity>> shown = openForm(*this);
        entity = co_await std::move(shown);
    } catch (...) {
        // The form may outlive the logic, so the setting is undone only while the object still
        // exists; the exception goes on to the caller either way.
        if (!alive.expired())
            setKeepSubscriptionsActive(false);
        throw;
    }
    if (alive.expired())
        co_return;
    // Undone before the order is sent, so the setting covers just the time the form is open.
    setKeepSubscriptionsActive(false);
    QCoro::Task<void> submitted = submitOrder(std::move(entity));
    co_await std::move(submitted);
}

// Combines the form's request with the coin, leverage and symbol held here. The side comes from
// the request and not from isBuy_, and the symbol is empty until the ticker detail has loaded.
TradeEntity MarketDetailLogic::buildCheckedTreadEntity(const TradeEntityRequest &request) const
{
    TradeEntity entity;
    entity.isBuy = request.isBuy;
    entity.coin = coinType_();
    entity.market = instrument_.market;
    entity.orderId = OrderId();
    entity.orderType = request.orderType;
    entity.price = request.price;
    entity.limitTime = 0;
    entity.quantity = Quantity(request.quantity);
    entity.ticker = symbol_;
    entity.type = TradeType::create;
    entity.marginRatio = marginRatio_();
    // With the stops switched off, prices still present in the request are ignored and empty ones
    // are sent.
    entity.stopLose = request.withStops ? request.stopLoss : Price();
    entity.takeProfit = request.withStops ? request.takeProfit : Price();
    return entity;
}

QCoro::Task<void> MarketDetailLogic::submitOrder(std::optional<TradeEntity> entity)
{
    // No entity means the user left the form, which ends the flow quietly.
    if (!entity)
        co_return;
    // The fee is passed as absent while the ticker detail is not loaded, which keeps unknown apart
    // from a real fee of 0.
    const std::optional<Decimal> openFee = interestAndFee_ ? std::optional<Decimal>(interestAndFee_->fee) : std::nullopt;
    QCoro::Task<void> submitted = orderFlow_.submit(std::move(*entity), marketTypeEnum(instrument_.market), openFee);
    co_await std::move(submitted);
}

void MarketDetailLogic::onChangePaymentType(CoinType coin)
{
    coinType_ = coin;
    // Set-up takes its starting coin from the wallet service, so the choice is handed on there as
    // well as kept here.
    if (walletService_)
        walletService_->onChangeCoin(coin);
}

} // namespace tavrin
