/*
 * Loads the recommended indices once per load() and then lets live quotes move their figures in
 * place. runLoad() fills items_ and indexOf_ together, registers the tickers and syncs the
 * subscriptions; takeQuote() finds its row through indexOf_. The destructor takes the registration
 * back. The object must be owned by a shared_ptr before load(), because the coroutine reaches it
 * through weak_from_this().
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_indices_state.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/events/market_events.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_request.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

namespace {

// Quotes carry their market as a number; takeQuote() refuses those with another one.
constexpr qint64 kIndicesCode = 6;

} // namespace

MarketIndicesServices MarketIndicesServices::app()
{
    MarketIndicesServices services;
    services.indexList = []() -> QCoro::Task<QList<TickerListItemDTO>> {
        const auto api = DependencyContainer::instance().find<ApiProvider>();
        auto call = api->marketGetRecommendedIndexList();
        co_return (co_await std::move(call)).data;
    };
    services.registry = &MarketSubscriptionRegistry::instance();
    services.syncSubscriptions = [] { MarketDataSender::instance().syncSubscriptions(); };
    return services;
}

MarketIndicesState::MarketIndicesState(MarketIndicesServices services, std::function<void()> changed)
    : services_(std::move(services)), changed_(std::move(changed)),
      owner_(marketDataOwnerKey(QStringLiteral("full-market-indices-")))
{
    // Filled in here so that later uses need no null check. The two functions may stay empty and
    // are tested where they are called.
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
}

MarketIndicesState::~MarketIndicesState()
{
    // A state whose loads all failed has nothing to take back and causes no sync.
    if (!registered_)
        return;
    services_.registry->unregister(owner_, MarketType::indices);
    sync();
}

void MarketIndicesState::setUp()
{
    // Quotes that come before the list find indexOf_ empty and are refused.
    quoteListener_.start();
    load();
}

void MarketIndicesState::load()
{
    if (!services_.indexList)
        return;
    loading_ = true;
    changed();
    startDetached(runLoad(weak_from_this()), QStringLiteral("market indices"));
}

QCoro::Task<void> MarketIndicesState::runLoad(std::weak_ptr<MarketIndicesState> self)
{
    // The wait holds no reference: a panel that goes meanwhile is gone.
    decltype(MarketIndicesServices::indexList) indexList;
    // The copy in the coroutine's frame keeps the function alive for the whole wait, even if the
    // state goes.
    if (const auto state = self.lock())
        indexList = state->services_.indexList;
    else
        co_return;
    auto call = answerOrNone(indexList());
    const std::optional<QList<TickerListItemDTO>> rows = co_await std::move(call);
    const auto state = self.lock();
    if (!state)
        co_return;
    if (rows) {
        state->items_.clear();
        state->indexOf_.clear();
        for (const TickerListItemDTO &row : *rows) {
            const QString ticker = row.ticker.value_or(QString());
            if (ticker.isEmpty())
                continue;
            // A repeated ticker replaces the earlier row in its place: rows A, B, A give A at 0
            // with the third row's figures and B at 1.
            if (const auto found = state->indexOf_.constFind(ticker); found != state->indexOf_.cend()) {
                state->items_[*found] = MarketLiveQuote::fromDto(row);
                continue;
            }
            // The size before the append is the new row's position, so the insert must come first.
            state->indexOf_.insert(ticker, state->items_.size());
            state->items_.append(MarketLiveQuote::fromDto(row));
        }
        state->error_.reset();
        QStringList tickers;
        // Taken from items_ and not from the answer, so empty and repeated tickers are already
        // out.
        for (const MarketLiveQuote &item : std::as_const(state->items_))
            tickers.append(item.ticker);
        state->services_.registry->registerTickers(state->owner_, MarketType::indices, tickers);
        state->registered_ = true;
        state->sync();
    } else {
        // The rows and the registration of an earlier load stay, so quotes keep moving them beside
        // the error.
        state->error_ = loadFailed;
    }
    state->loading_ = false;
    state->changed();
}

void MarketIndicesState::handleQuote(const MarketQuoteItem &quote)
{
    quoteListener_.hand(quote);
}

bool MarketIndicesState::takeQuote(const MarketQuoteItem &quote)
{
    if (quote.marketType != kIndicesCode)
        return false;
    const auto found = indexOf_.constFind(quote.ticker);
    if (found == indexOf_.cend())
        return false;
    // The row keeps its place and ticker, so indexOf_ stays valid.
    items_[*found].update(quote);
    return true;
}

void MarketIndicesState::changed() const
{
    if (changed_)
        changed_();
}

void MarketIndicesState::sync() const
{
    if (services_.syncSubscriptions)
        services_.syncSubscriptions();
}

} // namespace tavrin
