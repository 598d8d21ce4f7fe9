/*
 * Fills the index rows, the two calendar summaries and the industry boards from three requests
 * made one after another, and lets live quotes overwrite the prices in the rows in between. The
 * load is a detached coroutine, so after each answer it checks that the object still lives and is
 * open before it touches a member. Each part has a counter that goes up after its data is written,
 * so a watcher woken by the counter reads the new state. The tickers of the index rows also make
 * up the quote subscription, so the rows must be stored before it is registered.
 */
#include "app/modules/market/stock/controllers/stock_logic.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/data/providers/api_provider.h"
#include "app/events/market_events.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/view_models/quote_flash.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

namespace {

constexpr qint64 indicesCode = 6;

// A list answer whose data is not a list counts as empty; a failed request
// ends the load.
template <typename Item>
QCoro::Task<QList<Item>> listOrEmpty(QCoro::Task<ApiBaseResponseModel<QList<Item>>> asked)
{
    QList<Item> items;
    try {
        ApiBaseResponseModel<QList<Item>> answer = co_await std::move(asked);
        items = std::move(answer.data);
    } catch (const FormatException &) {
    }
    co_return items;
}

// A missing part gives no summary at all, while a part without a number gives a summary with "0";
// callers can tell the two apart.
std::optional<FinancialCalendarHomeCalendarHome> summaryOf(const std::optional<HomeItem> &part)
{
    if (!part)
        return std::nullopt;
    return FinancialCalendarHomeCalendarHome::fromText(part->number.value_or(QStringLiteral("0")),
                                                       part->icons.value_or(QStringList()));
}

} // namespace

StockLogic::StockLogic() : StockLogic(Options{}) {}

// The provider is looked up once, here, so it must be registered before this object is built. A
// null one is noticed only when loadData() runs.
StockLogic::StockLogic(Options options)
    : MarketSubscriptionLifecycleMixin(options.registry, std::move(options.sync)),
      api_(DependencyContainer::instance().tryFind<ApiProvider>())
{
}

StockLogic::~StockLogic() = default;

std::shared_ptr<StockLogic> StockLogic::obtain(DependencyContainer &container)
{
    if (auto found = container.tryFind<StockLogic>())
        return found;
    return container.put(std::make_shared<StockLogic>());
}

StockIndustryListItem StockLogic::industryOf(const IndustryListItemDTO &item)
{
    StockIndustryListItem board;
    board.id = item.id.value_or(QString());
    board.name = item.name.value_or(QString());
    board.icon = item.icon.value_or(QString());
    board.sort = item.sort.value_or(0);
    // An integer pec is a whole percent: 3 means 3 %.
    board.pec = item.percent ? *item.percent : Decimal::fromInt64(item.pec.value_or(0));
    return board;
}

std::optional<FinancialCalendarHomeCalendarHome> StockLogic::financialOf(const std::optional<FinancialHomeDTO> &data)
{
    return data ? summaryOf(data->financial) : std::nullopt;
}

std::optional<FinancialCalendarHomeCalendarHome> StockLogic::economicOf(const std::optional<FinancialHomeDTO> &data)
{
    return data ? summaryOf(data->economic) : std::nullopt;
}

void StockLogic::onInit()
{
    MarketSubscriptionLifecycleMixin::onInit();
    // Subscribed before the load starts. A quote that comes before its row is loaded finds no
    // match in updateFrame() and is dropped. The handler holds a plain this, so the subscription
    // must not outlive the object; onClose() drops it.
    quoteSubscriptions_.push_back(
        eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) { updateFrame(event.data); }));
    startDetached(loadData(), QStringLiteral("the stock workspace's load"));
}

void StockLogic::onClose()
{
    quoteSubscriptions_.clear();
    MarketSubscriptionLifecycleMixin::onClose();
}

// The parts are stored as they arrive, so an exception in a later request leaves the earlier parts
// in place. Only a FormatException is absorbed, as an empty part; any other error ends the load
// there.
QCoro::Task<void> StockLogic::loadData()
{
    const AliveToken::Watch alive = alive_.watch();
    // A count and not a flag, because refreshData() may start a second load while the first still
    // runs: 2 falls to 1 and isLoading() stays true until both are done.
    ++loadsRunning_;
    // Lowers the count on every way out, early returns and exceptions included. The reference
    // points into the controller, so the watch is asked first: the coroutine can end after the
    // controller is gone.
    struct Done {
        AliveToken::Watch alive;
        int &running;
        ~Done()
        {
            if (!alive.expired())
                --running;
        }
    } done{alive, loadsRunning_};
    if (!api_)
        throw StateError(QStringLiteral("no ApiProvider is registered"));

    QCoro::Task<ApiBaseResponseModel<QList<TickerListItemDTO>>> indicesCall = api_->marketGetRecommendedIndexList();
    QCoro::Task<QList<TickerListItemDTO>> indicesAsked = listOrEmpty(std::move(indicesCall));
    const QList<TickerListItemDTO> indices = co_await std::move(indicesAsked);
    // The order matters: isClosed() reads this object, so it may be called only once the watch has
    // shown that it still exists.
    if (alive.expired() || isClosed())
        co_return;
    // Merges by ticker instead of replacing the list. With A and B held and B and C in the answer,
    // the result is A, the new B, C; a row the answer leaves out stays.
    for (const TickerListItemDTO &item : indices) {
        MarketListItem row = marketListItemOf(item);
        const auto at = std::find_if(indices_.begin(), indices_.end(),
                                     [&](const MarketListItem &held) { return held.ticker == row.ticker; });
        if (at != indices_.end())
            *at = std::move(row);
        else
            indices_.append(std::move(row));
        indicesChanged_ = indicesChanged_() + 1;
    }
    sub();

    QCoro::Task<ApiBaseResponseModel<FinancialHomeDTO>> calendarAsked = api_->marketGetCalendarHome();
    std::optional<FinancialHomeDTO> calendar;
    try {
        ApiBaseResponseModel<FinancialHomeDTO> answer = co_await std::move(calendarAsked);
        calendar = std::move(answer.data);
    } catch (const FormatException &) {
        // No data: both summaries stay absent.
    }
    if (alive.expired() || isClosed())
        co_return;
    financial_ = financialOf(calendar);
    economic_ = economicOf(calendar);
    calendarsChanged_ = calendarsChanged_() + 1;

    QCoro::Task<ApiBaseResponseModel<QList<IndustryListItemDTO>>> industriesCall = api_->marketGetIndustryList();
    QCoro::Task<QList<IndustryListItemDTO>> industriesAsked = listOrEmpty(std::move(industriesCall));
    const QList<IndustryListItemDTO> industries = co_await std::move(industriesAsked);
    if (alive.expired() || isClosed())
        co_return;
    // Built aside and swapped in whole, so the old boards stay readable until the new list is
    // complete. Unlike the index rows, boards absent from the answer disappear.
    QList<StockIndustryListItem> boards;
    for (const IndustryListItemDTO &item : industries)
        boards.append(industryOf(item));
    industries_ = std::move(boards);
    industriesChanged_ = industriesChanged_() + 1;
}

// The index rows and the economic summary are left standing until the reload brings new ones, so
// quotes still find their rows meanwhile. The stock list is reloaded only if its controller is
// already registered; none is created for it.
void StockLogic::refreshData()
{
    financial_.reset();
    calendarsChanged_ = calendarsChanged_() + 1;
    industries_.clear();
    industriesChanged_ = industriesChanged_() + 1;
    startDetached(loadData(), QStringLiteral("the stock workspace's reload"));
    if (const auto stocks =
            DependencyContainer::instance().tryFind<MarketListLogic>(MarketListLogic::containerTag(MarketType::stock, false)))
        stocks->refreshData();
}

QStringList StockLogic::tickers() const
{
    QStringList tickers;
    for (const MarketListItem &row : indices_)
        tickers.append(row.ticker);
    return tickers;
}

// Registers the tickers even while inactive or paused, but syncs only when active and not paused.
// With no rows it registers nothing.
void StockLogic::sub()
{
    const QStringList all = tickers();
    if (all.isEmpty())
        return;
    registerSubscription(MarketType::indices, all);
    if (isSubscriptionActive() && !isSubscriptionPaused() && shouldSendSubscription(MarketType::indices, all))
        syncSubscriptions();
}

void StockLogic::pauseMarketSubscriptions()
{
    if (indices_.isEmpty())
        return;
    // The list checked here is the merged one without this controller's own tickers, not
    // tickers(), so what others still hold counts.
    if (shouldSendSubscription(MarketType::indices, getMergedSubscriptionsExcludingSelf(MarketType::indices)))
        syncSubscriptions();
}

void StockLogic::resumeMarketSubscriptions()
{
    const QStringList all = tickers();
    if (all.isEmpty())
        return;
    registerSubscription(MarketType::indices, all);
    if (shouldSendSubscription(MarketType::indices, all))
        syncSubscriptions();
}

// Only rows already loaded are updated; a quote of another market type or an unknown ticker
// changes nothing and wakes nobody.
void StockLogic::updateFrame(const MarketQuoteItem &quote)
{
    if (quote.marketType != indicesCode)
        return;
    const auto at = std::find_if(indices_.begin(), indices_.end(),
                                 [&](const MarketListItem &held) { return held.ticker == quote.ticker; });
    if (at == indices_.end())
        return;
    // Both trends must be taken before the prices are overwritten. With 10 held and 11 arriving,
    // the comparison is 10 to 11; after the assignment it would be 11 to 11 and the direction
    // would be lost.
    at->askTrend = priceDirection(at->ask, quote.ask);
    at->bidTrend = priceDirection(at->bid, quote.bid);
    at->ask = quote.ask;
    at->bid = quote.bid;
    at->change = quote.change;
    at->percent = quote.percent;
    // Every quote redraws the strip, even one with the same prices.
    indicesChanged_ = indicesChanged_() + 1;
}

} // namespace tavrin
