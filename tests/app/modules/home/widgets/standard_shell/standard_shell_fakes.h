#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/market_workspace_services.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_workspace_services.h"

#include <set>

namespace tavrin::test {

// Test doubles of the controllers and services the standard shell reads.

class FakeMarketList final : public MarketListFeed {
public:
    const Observable<QList<MarketListRow>> &rows() const override { return rows_; }
    const Observable<bool> &loading() const override { return loading_; }
    Observable<QList<MarketListRow>> rows_;
    Observable<bool> loading_{false};
};

// The allowed markets are a plain set and their counts are observable. Fill the set before
// building a widget, because changing it later notifies nobody.
class FakeFocusList final : public FocusListFeed {
public:
    const Observable<Counts> &favouriteCounts() const override { return counts; }
    bool allows(MarketType type) const override { return allowed.contains(type); }
    std::set<MarketType> allowed;
    Observable<Counts> counts;
};

class FakeChatList final : public ChatChannelListFeed {
public:
    const Observable<QList<ChatListRow>> &chatList() const override { return rows; }
    Observable<QList<ChatListRow>> rows;
};

// Both summaries start empty, which stands for not loaded yet, and they can be filled one at a
// time in either order.
class FakeStock final : public StockCalendarFeed {
public:
    const Observable<std::optional<CalendarSummary>> &financialSummary() const override { return financial; }
    const Observable<std::optional<CalendarSummary>> &economicSummary() const override { return economic; }
    Observable<std::optional<CalendarSummary>> financial;
    Observable<std::optional<CalendarSummary>> economic;
};

// One observable serves both as the list of market keys and as their order, so a stored order is
// at once the order that readers get.
class FakeHoldingList final : public HoldingListFeed {
public:
    QStringList marketMapKeys() const override { return order(); }
    const Observable<QStringList> &tradeOrderBy() const override { return order; }
    const Observable<int> &currentTab() const override { return tab; }
    // Stores the index unchecked, so keeping it within the range of the tabs is left to the
    // widget.
    void changeTab(int index) override { tab = index; }
    void changeTradeOrderBy(const QStringList &keys) override
    {
        // Logs each request before the order is published, so a subscriber that runs during the
        // assignment already finds it in the log. The log's size tells how often an order was
        // stored.
        stored << keys;
        order = keys;
    }
    Observable<QStringList> order;
    Observable<int> tab{0};
    // One entry for each stored order, oldest first.
    QList<QStringList> stored;
};

// Market state for the workspace. A market is open when its key is in the set, and all closed
// markets share one notice text.
class FakeMarketServices final : public MarketWorkspaceServices {
public:
    const Observable<QStringList> &marketMenu() const override { return menu; }
    const Observable<MakerInfo> &makerInfo() const override { return maker; }
    bool isMarketOpen(const QString &key) const override { return open.contains(key); }
    // An open market gets no notice even while the text is set, so opening a market is enough to
    // clear its notice.
    QString closedNotice(const QString &key) const override { return open.contains(key) ? QString() : notice; }
    qint64 noticeCount() const override { return notices; }
    const Observable<UnreadCounts> *unreadByChannel() const override { return &unread; }
    // The callback is copied into the subscription, so it outlives this call, and the
    // subscriptions are handed to the caller. Only the tick is watched.
    std::vector<Subscription> watchStatus(std::function<void()> changed) const override
    {
        std::vector<Subscription> watches;
        watches.push_back(statusTick.subscribe([changed](int) { changed(); }));
        return watches;
    }
    Observable<QStringList> menu;
    Observable<MakerInfo> maker;
    std::set<QString> open;
    QString notice;
    qint64 notices = 0;
    Observable<UnreadCounts> unread;
    // Assign a new number after changing the open set, the notice or the notice count. Those are
    // plain members and announce nothing themselves.
    Observable<int> statusTick{0};
};

class FakeWorkspaceServices final : public StandardWorkspaceServices {
public:
    qint64 noticeCount() const override { return notices; }
    bool pilotOpened() const override { return pilot(); }
    // A missing key gives no value at all, which differs from a stored blank text. Widgets can be
    // tested against both.
    std::optional<JsonValue> storedUser(UserStoreKey key) const override
    {
        const auto found = user.find(key);
        return found == user.end() ? std::nullopt : std::optional(found->second);
    }
    AccountProfileTexts profile() const override { return {}; }
    bool verified() const override { return false; }
    void openSettings() override { ++settingsOpened; }
    // Only the pilot flag is watched. Changes to the stored user or the notice count show up when
    // a widget reads them again, for example when it is newly built.
    std::vector<Subscription> watch(std::function<void()> changed) const override
    {
        std::vector<Subscription> watches;
        watches.push_back(pilot.subscribe([changed](bool) { changed(); }));
        return watches;
    }
    qint64 notices = 0;
    Observable<bool> pilot{false};
    std::map<UserStoreKey, JsonValue> user;
    // Counts the calls, so a test can tell a single opening from a repeated one.
    int settingsOpened = 0;
};

} // namespace tavrin::test
