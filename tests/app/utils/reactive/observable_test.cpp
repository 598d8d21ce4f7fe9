#include "app/utils/reactive/observable.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

TEST(ObservableTest, FirstAssignmentNotifiesEvenWhenEqualLaterOnlyChanges)
{
    Observable<int> field(5);
    std::vector<int> heard;
    const Subscription subscription = field.subscribe([&](const int &value) { heard.push_back(value); });

    field = 5;  // first assignment: heard although equal
    field = 5;
    field = 6;
    field = 6;
    field.set(5);
    field.refresh();
    EXPECT_EQ(heard, (std::vector<int>{5, 6, 5, 5}));
    EXPECT_EQ(field.value(), 5);
}

TEST(ObservableTest, AnInPlaceChangeIsHeardOnlyWhenItSaysItChangedSomething)
{
    Observable<std::vector<int>> field(std::vector<int>{1, 2, 3});
    std::vector<std::vector<int>> heard;
    const Subscription subscription = field.subscribe([&](const std::vector<int> &value) { heard.push_back(value); });
    const int *storage = field().data();

    field.modify([](std::vector<int> &value) {
        value[1] = 5;
        return true;
    });
    field.modify([](std::vector<int> &) { return false; });
    field.modify([](std::vector<int> &value) {
        value[2] = 7;
        return true;
    });
    EXPECT_EQ(heard, (std::vector<std::vector<int>>{{1, 5, 3}, {1, 5, 7}}));
    EXPECT_EQ(field().data(), storage) << "changed where it is, not copied";
    field = std::vector<int>{1, 5, 7};
    EXPECT_EQ(heard.size(), 2u) << "an equal assignment after an in-place change is not heard";
}

TEST(ObservableTest, CancelledOrDestroyedSubscriptionsHearNothing)
{
    Observable<QString> field;
    int calls = 0;
    Subscription cancelled = field.subscribe([&](const QString &) { ++calls; });
    {
        const Subscription scoped = field.subscribe([&](const QString &) { ++calls; });
        EXPECT_EQ(field.listenerCount(), 2U);
    }
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isActive());
    field = QStringLiteral("x");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(field.listenerCount(), 0U);

    // A subscription may outlive its field.
    auto shortLived = std::make_unique<Observable<int>>();
    Subscription outliving = shortLived->subscribe([](const int &) {});
    shortLived.reset();
    outliving.cancel();
}

TEST(ObservableTest, ListenersAddedOrRemovedDuringANotification)
{
    Observable<int> field;
    std::vector<QString> heard;
    Subscription second;
    Subscription added;
    const Subscription first = field.subscribe([&](const int &value) {
        heard.push_back(QStringLiteral("first %1").arg(value));
        second.cancel();
        if (!added.isActive())
            added = field.subscribe([&](const int &later) { heard.push_back(QStringLiteral("added %1").arg(later)); });
    });
    second = field.subscribe([&](const int &value) { heard.push_back(QStringLiteral("second %1").arg(value)); });

    field = 1;
    field = 2;
    EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("first 1"), QStringLiteral("first 2"), QStringLiteral("added 2")}));
}

TEST(ObservableTest, AnAssignmentInsideAListenerLeavesEveryoneOnTheNewestValue)
{
    Observable<int> field;
    std::vector<int> last(3, -1);
    std::vector<std::vector<int>> heard(3);
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 3; ++i) {
        subscriptions.push_back(field.subscribe([&, i](const int &value) {
            heard[i].push_back(value);
            if (i == 0 && value < 0)
                field = -value;  // a listener that normalises the value
        }));
    }
    field = -3;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(heard[i].back(), 3) << "listener " << i;
    // The later listeners never hear the older value after the newer one.
    EXPECT_EQ(heard[1], std::vector<int>{3});
    EXPECT_EQ(heard[2], std::vector<int>{3});
}

TEST(ObservableTest, AListenerMayDestroyTheField)
{
    auto field = std::make_unique<Observable<int>>();
    int laterCalls = 0;
    const Subscription ending = field->subscribe([&](const int &) { field.reset(); });
    const Subscription later = field->subscribe([&](const int &) { ++laterCalls; });
    field->set(1);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(laterCalls, 0);
}

} // namespace
} // namespace tavrin
