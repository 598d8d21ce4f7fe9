/*
 * Feeds the ticket's form from two sources: live quotes from the event bus and one detail request
 * per instrument. start() and changeInstrument() both register for quotes and then launch
 * loadInstrument() detached. The changed_ callback tells the ticket after the form or the loading
 * mark has changed. The form is held by reference and must outlive the feed.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_feed.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/modules/home/controllers/market_data_owner_key.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"

#include <algorithm>

namespace tavrin {

OrderTicketFeed::OrderTicketFeed(OrderTicketForm &form, std::function<OrderTicketAccount()> account,
                                 std::function<void()> changed, OrderTicketFeedServices services)
    : form_(form), account_(std::move(account)), changed_(std::move(changed)), services_(std::move(services)),
      owner_(marketDataOwnerKey(QStringLiteral("full-order-")))
{
    // Defaults fill only what the caller left unset. The lambda captures nothing and takes the
    // request by value, so what it needs after suspending lives in its own coroutine frame.
    if (!services_.tickerDetail) {
        services_.tickerDetail = [](TickerDTO request) -> QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>> {
            const auto api = DependencyContainer::instance().find<ApiProvider>();
            QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>> asked = api->marketGetTickerDetail(request);
            co_return co_await std::move(asked);
        };
    }
    if (!services_.quotes.registry)
        services_.quotes.registry = &MarketSubscriptionRegistry::instance();
}

OrderTicketFeed::~OrderTicketFeed()
{
    // The subscription goes first, so no quote can reach the form while the rest is taken down.
    quotes_ = {};
    if (quoteMarket_)
        services_.quotes.registry->unregister(owner_, *quoteMarket_);
    if (services_.quotes.syncSubscriptions)
        services_.quotes.syncSubscriptions();
}

void OrderTicketFeed::start()
{
    // The bus carries quotes for other instruments too; both ticker and market must match, since a
    // ticker alone does not settle the market.
    quotes_ = eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) {
        const auto market = marketTypeEnum(form_.instrument().market);
        if (!form_.hasSymbol() || event.data.ticker != form_.instrument().ticker || !market
            || event.data.marketType != value(*market))
            return;
        // The feed repeats a quote whose prices stand still: the ticket
        // shows nothing new for it.
        if (form_.applyQuote(event.data.ask, event.data.bid))
            changed_();
    });
    registerQuotes();
    startDetached(loadInstrument(), QStringLiteral("the order ticket's instrument"));
}

void OrderTicketFeed::changeInstrument(InstrumentKey instrument)
{
    // When the form reports no change, the present registration and detail are kept.
    if (!form_.changeInstrument(std::move(instrument)))
        return;
    registerQuotes();
    changed_();
    startDetached(loadInstrument(), QStringLiteral("the order ticket's instrument"));
}

// Withdraws the old registration before making a new one. The market is remembered in quoteMarket_
// because the form may already show the next instrument by now. Without a symbol or the broker's
// permission nothing is registered, and the sync still runs to pass on the withdrawal.
void OrderTicketFeed::registerQuotes()
{
    if (quoteMarket_) {
        services_.quotes.registry->unregister(owner_, *quoteMarket_);
        quoteMarket_.reset();
    }
    if (form_.hasSymbol() && account_().brokerAllows) {
        quoteMarket_ = form_.instrument().market;
        services_.quotes.registry->registerTickers(owner_, form_.instrument().market, {form_.instrument().ticker});
    }
    if (services_.quotes.syncSubscriptions)
        services_.quotes.syncSubscriptions();
}

QCoro::Task<void> OrderTicketFeed::loadInstrument()
{
    // A copy, because the form can move to another instrument during the wait and the answer has
    // to be compared with what was asked.
    const InstrumentKey instrument = form_.instrument();
    if (!form_.hasSymbol() || !account_().brokerAllows) {
        loadingDetail_ = false;
        form_.clearDetail();
        changed_();
        co_return;
    }
    loadingDetail_ = true;
    changed_();
    TickerDTO request;
    request.ticker = instrument.ticker;
    if (const auto market = marketTypeEnum(instrument.market))
        request.market = *market;
    // Taken before the wait, since the feed may be destroyed during it. Afterwards it is tested
    // ahead of form_, as no member may be touched once it has expired. A dropped answer leaves the
    // loading mark to the newer load.
    const AliveToken::Watch alive = alive_.watch();
    std::optional<TickerDetailDTO> detail;
    bool failed = false;
    try {
        QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>> asked = services_.tickerDetail(request);
        detail = (co_await std::move(asked)).data;
    } catch (...) {
        // The failure is only noted here, so that the checks for a gone or changed ticket come
        // before the form is touched.
        failed = true;
    }
    // Dropped when the ticket has gone or shows another instrument.
    if (alive.expired() || form_.instrument() != instrument)
        co_return;
    // A failed request clears the detail, and a good one is applied with the account as it stands
    // after the wait. Either way the loading mark is then lifted.
    if (failed)
        form_.clearDetail();
    else
        form_.applyDetail(std::move(*detail), account_());
    loadingDetail_ = false;
    changed_();
}

} // namespace tavrin
