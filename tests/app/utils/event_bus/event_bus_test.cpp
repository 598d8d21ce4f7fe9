/*
 * Checks an event bus that holds fired events back and hands them to listeners when the thread's
 * posted events run. The tests subscribe, fire, call deliverQueued and then compare what was
 * recorded. Most listeners append to one shared string list, so the order of its entries is the
 * order of delivery. Since nothing arrives inside fire, a test can subscribe, cancel or queue
 * other work between a firing and its delivery, and most of the cases turn on that gap.
 */
#include "app/utils/event_bus/event_bus.h"

#include "app/utils/log/log.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QStringList>

#include <stdexcept>

namespace tavrin {
namespace {

// Carries no data: a listener learns only from the type that this event happened.
struct OrderRefreshEvent : AppEvent {};
struct OrderCreateSuccessEventNew : AppEvent {};
struct QuoteEvent : AppEvent {
    explicit QuoteEvent(QString ticker) : ticker(std::move(ticker)) {}
    QString ticker;
};
// Derives from QuoteEvent so that a listener subscribed to the base type can be seen to receive
// it.
struct DepthQuoteEvent : QuoteEvent {
    using QuoteEvent::QuoteEvent;
};

// Runs one round of delivery without an event loop: with no arguments, sendPostedEvents dispatches
// what is posted to any object of the calling thread.
void deliverQueued()
{
    QCoreApplication::sendPostedEvents();
}

class EventBusTest : public ::testing::Test {
protected:
    EventBus bus;
    // Callbacks append here through the captured fixture. It outlives the subscriptions, which are
    // locals of the test bodies and end before the fixture's members do.
    QStringList heard;
};

TEST_F(EventBusTest, DeliveryIsDeferredOrderedAndByClass)
{
    const Subscription refresh = bus.subscribe<OrderRefreshEvent>([&](const OrderRefreshEvent &) { heard << QStringLiteral("refresh"); });
    const Subscription created = bus.subscribe<OrderCreateSuccessEventNew>([&](const OrderCreateSuccessEventNew &) { heard << QStringLiteral("created"); });
    const Subscription quotes = bus.subscribe<QuoteEvent>([&](const QuoteEvent &event) { heard << QStringLiteral("quote ") + event.ticker; });
    const Subscription all = bus.subscribeAll([&](const EventBus::EventPtr &event) {
        // The cast looks at the dynamic type, so a DepthQuoteEvent counts as a quote here as well.
        heard << QStringLiteral("all ") + QString::fromLatin1(dynamic_cast<const QuoteEvent *>(event.get()) ? "quote" : "other");
    });

    bus.fire(OrderRefreshEvent{});
    bus.fire(QuoteEvent(QStringLiteral("AAPL")));
    bus.fire(DepthQuoteEvent(QStringLiteral("TSLA")));
    bus.fire(OrderCreateSuccessEventNew{});
    EXPECT_TRUE(heard.isEmpty()) << "nothing is delivered inside fire";

    deliverQueued();
    // Four firings give eight entries. For each event its own listener comes first and the
    // catch-all, subscribed last, comes second; the TSLA event reaches the QuoteEvent listener
    // through its base class.
    EXPECT_EQ(heard, QStringList({QStringLiteral("refresh"), QStringLiteral("all other"), QStringLiteral("quote AAPL"),
                                  QStringLiteral("all quote"), QStringLiteral("quote TSLA"), QStringLiteral("all quote"),
                                  QStringLiteral("created"), QStringLiteral("all other")}));
}

TEST_F(EventBusTest, OnlyListenersPresentAtFiringReceiveAndCancelledOnesGetNothing)
{
    bus.fire(OrderRefreshEvent{});  // nobody listens: lost
    Subscription early = bus.subscribe<OrderRefreshEvent>([&](const OrderRefreshEvent &) { heard << QStringLiteral("early"); });
    Subscription cancelled = bus.subscribe<OrderRefreshEvent>([&](const OrderRefreshEvent &) { heard << QStringLiteral("cancelled"); });
    // Fixes the audience for this event: early and cancelled are subscribed, late is not yet.
    // Cancelling before the delivery still withdraws a listener from an event already fired.
    bus.fire(OrderRefreshEvent{});
    const Subscription late = bus.subscribe<OrderRefreshEvent>([&](const OrderRefreshEvent &) { heard << QStringLiteral("late"); });
    cancelled.cancel();

    deliverQueued();
    EXPECT_EQ(heard, QStringList{QStringLiteral("early")});
    // Early and late remain; the cancelled listener no longer counts.
    EXPECT_EQ(bus.listenerCount(), 2U);
}

TEST_F(EventBusTest, ListenersChangingTheBusInsideACallbackDoNotReenter)
{
    // Both are declared ahead of the callback that captures them by reference, and second is
    // filled in before anything is delivered.
    Subscription second;
    Subscription added;
    const Subscription first = bus.subscribe<OrderRefreshEvent>([&](const OrderRefreshEvent &) {
        heard << QStringLiteral("first");
        second.cancel();  // cancelled before its turn for this event
        bus.fire(OrderCreateSuccessEventNew{});
        added = bus.subscribe<OrderCreateSuccessEventNew>([&](const OrderCreateSuccessEventNew &) { heard << QStringLiteral("added"); });
        heard << QStringLiteral("first done");
    });
    second = bus.subscribe<OrderRefreshEvent>([&](const OrderRefreshEvent &) { heard << QStringLiteral("second"); });
    const Subscription created = bus.subscribe<OrderCreateSuccessEventNew>([&](const OrderCreateSuccessEventNew &) { heard << QStringLiteral("created"); });

    bus.fire(OrderRefreshEvent{});
    deliverQueued();
    // The event fired inside the callback waits for a later turn, and the
    // listener added after that firing does not hear it.
    EXPECT_EQ(heard, QStringList({QStringLiteral("first"), QStringLiteral("first done")}));
    deliverQueued();
    EXPECT_EQ(heard, QStringList({QStringLiteral("first"), QStringLiteral("first done"), QStringLiteral("created")}));
}

TEST_F(EventBusTest, ListenersShareOneEventObject)
{
    std::shared_ptr<const QuoteEvent> a;
    std::shared_ptr<const QuoteEvent> b;
    const Subscription first = bus.subscribe<QuoteEvent>([&](const std::shared_ptr<const QuoteEvent> &event) { a = event; });
    const Subscription second = bus.subscribe<QuoteEvent>([&](const std::shared_ptr<const QuoteEvent> &event) { b = event; });
    bus.fire(QuoteEvent(QStringLiteral("BTC")));
    deliverQueued();
    // Two null pointers would compare equal, so without this check a bus that delivered nothing
    // would pass the next line.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
}

TEST_F(EventBusTest, AFailingListenerDoesNotStopTheOthers)
{
    // Silences the log while a listener throws. setSink hands back the sink it replaces, which is
    // put back after the delivery.
    const auto previous = Log::setSink([](Log::Level, const QString &) {});
    // Subscribed ahead of the healthy listener, so the exception comes before that one's turn.
    const Subscription failing = bus.subscribe<OrderRefreshEvent>([](const OrderRefreshEvent &) { throw std::runtime_error("broken view"); });
    const Subscription healthy = bus.subscribe<OrderRefreshEvent>([&](const OrderRefreshEvent &) { heard << QStringLiteral("healthy"); });
    bus.fire(OrderRefreshEvent{});
    deliverQueued();
    Log::setSink(previous);
    EXPECT_EQ(heard, QStringList{QStringLiteral("healthy")});
}

// Counts the events the application dispatches, of every type.
class DispatchedEventCounter : public QObject {
public:
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++events;
        // False lets the event go on to its receiver; true would swallow the delivery being
        // counted.
        return false;
    }
};

TEST_F(EventBusTest, ABurstIsDeliveredInOnePostedTurn)
{
    constexpr int burst = 50000;
    int received = 0;
    const Subscription quotes = bus.subscribe<QuoteEvent>([&](const QuoteEvent &) { ++received; });
    // Raises the same counter for another event type, so a quote delivered to the wrong listener
    // would push received above the burst.
    const Subscription other = bus.subscribe<OrderRefreshEvent>([&](const OrderRefreshEvent &) { ++received; });
    DispatchedEventCounter counter;
    // A filter on the application object sees the events of every object in the main thread, so
    // one posted event per firing would show up as 50,000.
    QCoreApplication::instance()->installEventFilter(&counter);
    const auto quote = std::make_shared<const QuoteEvent>(QStringLiteral("ETH"));
    for (int i = 0; i < burst; ++i)
        bus.fire(quote);
    EXPECT_EQ(bus.pendingCount(), static_cast<std::size_t>(burst));
    deliverQueued();
    QCoreApplication::instance()->removeEventFilter(&counter);
    EXPECT_EQ(received, burst);
    EXPECT_EQ(counter.events, 1);
    EXPECT_EQ(bus.pendingCount(), 0U);
}

// A delivery turn is queued work of the thread like any other: work queued
// before the first firing runs before it, work queued after runs after it,
// and events fired inside the turn wait for a turn of their own.
TEST_F(EventBusTest, DeliveryKeepsItsPlaceAmongOtherQueuedWork)
{
    // Receiver of the queued calls. Like the bus's turn, they wait in the thread's posted event
    // queue, which makes their relative order comparable.
    QObject context;
    const auto queue = [&](const QString &name) {
        QMetaObject::invokeMethod(&context, [this, name] { heard << name; }, Qt::QueuedConnection);
    };
    const Subscription quotes = bus.subscribe<QuoteEvent>([&](const QuoteEvent &event) {
        heard << event.ticker;
        if (event.ticker == QStringLiteral("BTC")) {
            // Fired before the other work is queued, so "again" must be heard ahead of "queued
            // inside".
            bus.fire(QuoteEvent(QStringLiteral("again")));
            queue(QStringLiteral("queued inside"));
        }
    });
    queue(QStringLiteral("before"));
    bus.fire(QuoteEvent(QStringLiteral("BTC")));
    queue(QStringLiteral("between"));
    // The turn posted for BTC is still waiting, so ETH joins it and is heard before "between",
    // although that was queued earlier.
    bus.fire(QuoteEvent(QStringLiteral("ETH")));
    queue(QStringLiteral("after"));
    deliverQueued();
    deliverQueued(); // in case work posted during a turn waits for the next call
    EXPECT_EQ(heard, (QStringList{QStringLiteral("before"), QStringLiteral("BTC"), QStringLiteral("ETH"),
                                  QStringLiteral("between"), QStringLiteral("after"), QStringLiteral("again"),
                                  QStringLiteral("queued inside")}));
}

} // namespace
} // namespace tavrin
