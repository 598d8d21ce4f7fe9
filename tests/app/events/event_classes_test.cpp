/*
 * Checks that the event bus keeps event classes apart. One listener is subscribed for each class
 * in a type list, then one sample of each class is fired, and each listener must have counted
 * exactly one event. The samples come from a template that picks a constructor at compile time.
 */
#include "app/events/app_events.h"
#include "app/events/listen_only_events.h"
#include "app/events/market_events.h"
#include "app/events/trade_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

namespace tavrin::test {
namespace {

// One default event of each class; classes that need fields get empty ones.
template <typename E>
E sample()
{
    // The branches must be `if constexpr`, since a constructor call that does not fit E would
    // otherwise fail to compile. The last branch builds E from an empty value of the type of its
    // `data` member. A class that fits no branch stops the build here and needs a branch of its
    // own.
    if constexpr (std::is_default_constructible_v<E>)
        return E();
    else if constexpr (std::is_same_v<E, OrderCommissionEvent>)
        return E(OrderCommissionDTO(), QString(), QString());
    else if constexpr (std::is_same_v<E, ChangeCoinTypeEvent>)
        return E(CoinType::usd);
    else if constexpr (std::is_same_v<E, TickerFavoriteChangedEvent>)
        return E(QString(), MarketType::stock, false);
    else if constexpr (std::is_same_v<E, KLineFrameEvent>)
        return E(KLineFrame());
    else if constexpr (std::is_same_v<E, PlayerVoiceEvent>)
        return E(QString());
    else
        return E(typename std::remove_cvref_t<decltype(std::declval<E>().data)>());
}

// Listeners pick events by class, so no event class may pass for another:
// each listener of one class hears exactly the one event of that class.
template <typename... Events>
void expectEachClassHeardOnlyByItsListeners()
{
    VirtualClock clock;
    Clock::Override use(clock);
    std::array<int, sizeof...(Events)> heard{};
    // Holds the subscriptions until the counts have been read.
    std::vector<Subscription> subscriptions;
    // The fold runs from left to right and each lambda copies the current index, so listener i
    // belongs to the i-th class of the list.
    std::size_t index = 0;
    ((subscriptions.push_back(eventBus().subscribe<Events>([&heard, i = index](const Events &) { ++heard[i]; })), ++index),
     ...);
    (eventBus().fire(sample<Events>()), ...);
    // Lets work still pending on the virtual clock run before the counts are read.
    clock.runPending();
    // A count of 0 means a listener missed its own event; 2 means it also heard one of another
    // class.
    for (std::size_t i = 0; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], 1) << "listener " << i;
}

TEST(EventClassesTest, NoEventClassPassesForAnother)
{
    // The list is kept by hand, so a new event class is covered only once it is added. The number
    // in a failure message counts from 0: "listener 3" is OrderCloseSuccessEvent.
    expectEachClassHeardOnlyByItsListeners<
        OrderRefreshEvent, OrderCreateSuccessEventNew, OrderCreateTimeoutEvent, OrderCloseSuccessEvent,
        OrderFocusCloseSuccessEvent, OrderReducedSuccessEvent, ProfitFloatEvent, WalletProfitFloatEvent,
        OrderCommissionEvent, WsWalletUpdateEvent, ChangeRecordEvent, OpenAccountStatusNewEvent, PilotStatusEvent,
        ChangeCoinTypeEvent, MarketQuoteEvent, MarketQuoteDepthEvent, TickerFavoriteChangedEvent, KLineFrameEvent,
        KlineHighLowEvent, PlayerVoiceEvent, OrderCreateSuccessEvent, GroupCreateSuccess, StockFrameEvent,
        ForexFrameEvent, CryptoFrameEvent, SpotDepthFrameEvent, IndicesFrameEvent, FlashLikeEvent,
        FlashCommentNumberUpdate, FlashPostEvent, LoggerEvent>();
}

} // namespace
} // namespace tavrin::test
