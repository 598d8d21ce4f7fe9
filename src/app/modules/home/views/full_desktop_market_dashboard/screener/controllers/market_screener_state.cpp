/*
 * Feeds the screener list for one market at a time: pages of instruments, favourite marks and live
 * quotes meet in one row list with an index by ticker. Requests run as detached coroutines that
 * hold only a weak pointer to the state across the wait, then check that it still exists and still
 * shows the market they asked for. Results go into the shared members and end in a repaint
 * callback. The state must be owned by a shared pointer before setup, because weak_from_this would
 * otherwise give the requests nothing to lock. Loaded tickers are registered under the state's own
 * owner key and withdrawn on a market switch or on destruction.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/screener/controllers/market_screener_state.h"

#include "app/modules/home/views/full_desktop_market_dashboard/screener/controllers/market_list_page.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/trading_rules/broker_market_access.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

MarketScreenerState::MarketScreenerState(MarketWatchlistServices services, std::function<void()> changed)
    : services_(std::move(services)), changed_(std::move(changed)),
      owner_(marketDataOwnerKey(QStringLiteral("full-market-list-")))
{
    // With no registry passed in, the shared instance steps in, so later calls can use the pointer
    // without a check.
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
}

// The bus subscriptions and the repaint timer go first, so neither can call into a state that is
// being taken down. Only a state that was set up withdraws its tickers and asks for a sync.
MarketScreenerState::~MarketScreenerState()
{
    subscriptions_.clear();
    repaintTimer_.cancel();
    if (live_) {
        services_.registry->unregister(owner_, market_);
        sync();
    }
}

void MarketScreenerState::setSelection(InstrumentKey selected, SelectSymbol select)
{
    symbol_ = std::move(selected.ticker);
    select_ = std::move(select);
    // Compared with the last market the destination asked for, not with the shown one: a new
    // ticker in the same configured market must not pull the list back from a market picked in the
    // meantime. Before setup the market is only remembered.
    const bool newMarket = selected.market != configuredMarket_;
    configuredMarket_ = selected.market;
    if (live_ && newMarket && selected.market != market_)
        selectMarket(selected.market);
}

// A running request can hold the state for a moment after the view has gone, so both callbacks are
// emptied here and are tested before use elsewhere.
void MarketScreenerState::detachView()
{
    changed_ = {};
    select_ = {};
}

bool MarketScreenerState::allows(MarketType market) const
{
    // The menu is asked for on each check, so a changed menu counts from the next call on.
    const std::optional<QStringList> menu = services_.marketMenu ? services_.marketMenu() : std::nullopt;
    return BrokerMarketAccess(menu).allows(wireKey(market));
}

// Separate from the constructor because the loads use weak_from_this, which works only once a
// shared pointer owns the object. A second call does nothing.
void MarketScreenerState::setUp()
{
    if (live_)
        return;
    live_ = true;
    const std::optional<QStringList> menu = services_.marketMenu ? services_.marketMenu() : std::nullopt;
    const BrokerMarketAccess access(menu);
    market_ = MarketType::stock;
    if (access.allows(wireKey(configuredMarket_))) {
        market_ = configuredMarket_;
    } else {
        // When the configured market is not allowed, the first menu key that maps to a known type
        // wins; unknown keys are passed over. If none maps, the market stays stock, and the load
        // below still checks whether that is allowed.
        for (const QString &key : access.marketTypes()) {
            if (const std::optional<MarketType> type = MarketWatchlistState::typeForKey(key)) {
                market_ = *type;
                break;
            }
        }
    }
    quoteListener_.start();
    subscriptions_.push_back(eventBus().subscribe<TickerFavoriteChangedEvent>([this](const TickerFavoriteChangedEvent &event) {
        handleFavoriteChanged({event.market, event.ticker}, event.isFavorite);
    }));
    loadFavorites(market_);
    load(true);
}

void MarketScreenerState::changed() const
{
    if (changed_)
        changed_();
}

void MarketScreenerState::sync() const
{
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

// Asks for page 1 on a reset, else for the next page. One request runs at a time: a call made
// while loading is dropped, not queued. The earlier error is cleared before the repaint, so a
// retry shows progress instead of the old failure.
void MarketScreenerState::load(bool reset)
{
    if (loading_ || !allows(market_))
        return;
    loading_ = true;
    error_.reset();
    changed();
    startDetached(runLoad(weak_from_this(), reset), QStringLiteral("screener page"));
}

// The task starts running at once, up to its first wait, so the lock below succeeds while the
// calling member function is still on the stack. The weak pointer is taken by value to live in the
// coroutine frame.
QCoro::Task<void> MarketScreenerState::runLoad(std::weak_ptr<MarketScreenerState> weak, bool reset)
{
    MarketType market = MarketType::stock;
    std::optional<QCoro::Task<std::optional<PageResultTotal<TickerListItemDTO>>>> call;
    {
        // Held only while the request is made: the wait must not keep a
        // closed panel's state alive.
        const auto self = weak.lock();
        market = self->market_;
        const qint64 page = reset ? 1 : self->page_;
        call.emplace(fetchTickerPage(self->services_.tickerList, market, page, pageSize));
    }
    const std::optional<PageResultTotal<TickerListItemDTO>> answer = co_await std::move(*call);
    // After a market switch the answer must not even touch the loading flag, since that flag then
    // belongs to the new market's request.
    const auto state = weak.lock();
    if (!state || state->market_ != market)
        co_return;
    // A failure leaves the page number and the loaded rows as they were, so the next attempt asks
    // for the same page again.
    if (answer)
        state->apply(answer->items, answer->total, reset, market);
    else
        state->error_ = loadFailed;
    state->loading_ = false;
    state->changed();
}

// Merges one answer into the rows. A reset empties the list only now, when the new page is there,
// so a reload keeps the old rows on view while it waits.
void MarketScreenerState::apply(const QList<TickerListItemDTO> &items, qint64 total, bool reset, MarketType market)
{
    if (reset) {
        quotes_.clear();
        indexOfTicker_.clear();
        exhausted_ = false;
    }
    for (const TickerListItemDTO &item : items) {
        if (!item.ticker || item.ticker->isEmpty())
            continue;
        if (item.market && !carries(market, *item.market))
            continue;
        MarketLiveQuote quote = MarketLiveQuote::fromDto(item);
        // Pages can overlap when the server's order shifts between requests. A ticker already held
        // is replaced at its old position, which keeps the index right and the tickers unique.
        if (const auto found = indexOfTicker_.constFind(quote.ticker); found != indexOfTicker_.constEnd()) {
            quotes_[*found] = std::move(quote);
        } else {
            indexOfTicker_.insert(quote.ticker, quotes_.size());
            quotes_.append(std::move(quote));
        }
    }
    if (items.isEmpty())
        exhausted_ = true;
    total_ = total;
    // Holds the next page to ask for, not the last one received: after the first page it is 2.
    page_ = reset ? 2 : page_ + 1;
    // The first row kept, not the first item sent: an item of another
    // market or without a ticker is no instrument of this list.
    QStringList tickers;
    tickers.reserve(quotes_.size());
    for (const MarketLiveQuote &quote : std::as_const(quotes_))
        tickers.append(quote.ticker);
    // Passes the tickers of all loaded rows, not just those of the new page.
    services_.registry->registerTickers(owner_, market_, tickers);
    sync();
    // Last, and through a copy: the view may go inside the call.
    if (reset && !indexOfTicker_.contains(symbol_) && !quotes_.isEmpty() && select_) {
        const SelectSymbol select = select_;
        select({market, quotes_.first().ticker});
    }
}

// Called with the distance left below the viewport: 119 asks for a page, 120 does not. With a
// total of 250, page 2 follows as 100 is below 250; after page 3 the next page is 4, and 3 * 100
// covers the total, so paging ends. Before the first answer the total is 0, which stops it too.
void MarketScreenerState::maybeLoadMore(qreal remainingBelow)
{
    if (loading_ || exhausted_ || remainingBelow >= loadMoreDistance)
        return;
    // Pages that cover the total end the paging even when skipped items
    // leave fewer rows than the total.
    if (quotes_.size() >= total_ || (page_ - 1) * pageSize >= total_)
        return;
    load(false);
}

void MarketScreenerState::selectMarket(MarketType market)
{
    if (market == market_ || !allows(market))
        return;
    // Withdrawn while market_ still names the old market, under which the tickers were registered.
    services_.registry->unregister(owner_, market_);
    sync();
    market_ = market;
    quotes_.clear();
    indexOfTicker_.clear();
    page_ = 1;
    total_ = 0;
    exhausted_ = false;
    error_.reset();
    // Needed for the load below, which returns early while the flag is set. The old market's
    // request may still be running; its answer is dropped by the market check.
    loading_ = false;
    changed();
    loadFavorites(market_);
    load(true);
}

void MarketScreenerState::setFilter(QString filter)
{
    filter_ = std::move(filter);
    changed();
}

// Searches only the rows loaded so far and sends no request. The filter is matched as typed, so
// spaces in it count.
QList<MarketLiveQuote> MarketScreenerState::shownQuotes() const
{
    if (filter_.isEmpty())
        return quotes_;
    const QString needle = filter_.toLower();
    QList<MarketLiveQuote> shown;
    for (const MarketLiveQuote &quote : quotes_) {
        if (quote.ticker.toLower().contains(needle) || quote.name.toLower().contains(needle))
            shown.append(quote);
    }
    return shown;
}

// Points into the row list: use it at once, as the next page, reset or market switch can move or
// remove the row. Null when the ticker is not loaded.
const MarketLiveQuote *MarketScreenerState::quote(const QString &ticker) const
{
    const auto found = indexOfTicker_.constFind(ticker);
    return found == indexOfTicker_.constEnd() ? nullptr : &quotes_.at(*found);
}

void MarketScreenerState::select(const QString &ticker) const
{
    // A copy: the view may go inside the call.
    if (const SelectSymbol select = select_)
        select({market_, ticker});
}

// Quotes do not reach the rows directly: the listener was built with takeQuote and changed as its
// callbacks and decides when to call them.
void MarketScreenerState::handleQuote(const MarketQuoteItem &item)
{
    quoteListener_.hand(item);
}

// Returns true only when a loaded row was updated. Quotes of another market or of a ticker not
// loaded change nothing.
bool MarketScreenerState::takeQuote(const MarketQuoteItem &item)
{
    if (!carries(market_, item.marketType))
        return false;
    const auto found = indexOfTicker_.constFind(item.ticker);
    if (found == indexOfTicker_.constEnd())
        return false;
    quotes_[*found].update(item);
    return true;
}

void MarketScreenerState::loadFavorites(MarketType market)
{
    if (!allows(market) || !services_.favoriteList)
        return;
    startDetached(runFavorites(weak_from_this(), market), QStringLiteral("screener favourites"));
}

QCoro::Task<void> MarketScreenerState::runFavorites(std::weak_ptr<MarketScreenerState> weak, MarketType market)
{
    TickerFavoriteQueryDTO query;
    query.marketType = marketTypeEnum(market);
    auto call = weak.lock()->services_.favoriteList(query);
    std::optional<QList<TickerListItemDTO>> items;
    try {
        items = co_await std::move(call);
    } catch (...) {
    }
    // The set is replaced as a whole, also by an empty one after a failed request, so marks of the
    // previous market do not linger.
    const auto state = weak.lock();
    if (!state || state->market_ != market)
        co_return;
    state->favoriteTickers_.clear();
    for (const TickerListItemDTO &item : items.value_or(QList<TickerListItemDTO>())) {
        if (item.ticker && !item.ticker->isEmpty())
            state->favoriteTickers_.insert(*item.ticker);
    }
    state->changed();
}

void MarketScreenerState::handleFavoriteChanged(const InstrumentKey &instrument, bool favorite)
{
    if (instrument.market != market_)
        return;
    if (favorite)
        favoriteTickers_.insert(instrument.ticker);
    else
        favoriteTickers_.remove(instrument.ticker);
    changed();
}

// The mark is read at the time of the click and travels with the request, so a later change cannot
// turn the request round.
void MarketScreenerState::toggleFavorite(const QString &ticker)
{
    startDetached(runToggle(weak_from_this(), InstrumentKey{market_, ticker}, isFavorite(ticker)),
                  QStringLiteral("screener favourite"));
}

QCoro::Task<void> MarketScreenerState::runToggle(std::weak_ptr<MarketScreenerState> weak, InstrumentKey instrument,
                                                 bool wasFavorite)
{
    TickerDTO body;
    body.ticker = instrument.ticker;
    body.market = marketTypeEnum(instrument.market);
    std::optional<QCoro::Task<bool>> call;
    {
        const auto state = weak.lock();
        if (wasFavorite)
            call.emplace(state->services_.unfavorite(body));
        else
            call.emplace(state->services_.favorite(body));
    }
    bool accepted = false;
    try {
        // A refusal or an exception fires no event, so the star keeps its present state.
        accepted = co_await std::move(*call);
    } catch (...) {
        co_return;
    }
    // The star follows the event when it comes back, as in every panel.
    if (accepted && !weak.expired())
        eventBus().fire(TickerFavoriteChangedEvent(instrument.ticker, instrument.market, !wasFavorite));
}

} // namespace tavrin
