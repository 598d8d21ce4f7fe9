#include "app/utils/reactive/listener_list.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <utility>

namespace tavrin {
namespace {

TEST(ListenerListTest, ANotificationStartedInsideAListenerReachesEveryoneAndTheOuterRoundGoesOn)
{
    ListenerList<QString> list;
    QStringList heard;
    const Subscription first = list.subscribe([&](const QString &what) {
        heard << QStringLiteral("first ") + what;
        if (what == u"outer")
            list.notify(QStringLiteral("inner"));
    });
    const Subscription second = list.subscribe([&](const QString &what) { heard << QStringLiteral("second ") + what; });

    list.notify(QStringLiteral("outer"));
    EXPECT_EQ(heard, (QStringList{QStringLiteral("first outer"), QStringLiteral("first inner"),
                                  QStringLiteral("second inner"), QStringLiteral("second outer")}));
}

TEST(ListenerListTest, ALatestOnlyRoundOvertakenInsideAListenerStops)
{
    ListenerList<int> list;
    QStringList heard;
    const Subscription first = list.subscribe([&](const int &value) {
        heard << QStringLiteral("first %1").arg(value);
        if (value == 1)
            list.notifyLatest(2);
    });
    const Subscription second = list.subscribe([&](const int &value) { heard << QStringLiteral("second %1").arg(value); });

    list.notifyLatest(1);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("first 1"), QStringLiteral("first 2"), QStringLiteral("second 2")}));
}

TEST(ListenerListTest, AfterCloseNothingIsDeliveredOrKept)
{
    ListenerList<> list;
    int calls = 0;
    const Subscription closing = list.subscribe([&] {
        ++calls;
        list.close();
    });
    const Subscription later = list.subscribe([&] { ++calls; });

    list.notify();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.isClosed());
    EXPECT_EQ(list.listenerCount(), 0U);
    EXPECT_FALSE(list.subscribe([&] { ++calls; }).isActive());
    list.notify();
    EXPECT_EQ(calls, 1);
}

TEST(ListenerListTest, ListenersMoveWithTheListAndTheirSubscriptionsStillEndThem)
{
    ListenerList<int> from;
    int heard = 0;
    Subscription subscription = from.subscribe([&](const int &value) { heard += value; });

    ListenerList<int> to(std::move(from));
    from.notify(100);
    to.notify(1);
    EXPECT_EQ(heard, 1);

    ListenerList<int> assigned;
    const Subscription dropped = assigned.subscribe([&](const int &) { heard += 1000; });
    assigned = std::move(to);
    assigned.notify(2);
    EXPECT_EQ(heard, 3);

    subscription.cancel();
    assigned.notify(4);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(assigned.listenerCount(), 0U);
}

} // namespace
} // namespace tavrin
