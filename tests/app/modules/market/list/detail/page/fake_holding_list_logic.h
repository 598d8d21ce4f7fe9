/*
 * Stands in for the holdings controller in the page tests. The page reads its observables and
 * calls its actions; a test sets the status and flags directly, replaces a tab's orders with
 * setOrders, and can read the actions back from calls in the order they came. Changing the status
 * or the orders notifies nobody but the observers of that one value.
 */
#pragma once

#include "app/modules/market/list/detail/controllers/holding_positions_feed.h"

#include <QMap>
#include <QStringList>

#include <map>
#include <memory>

namespace tavrin::test {

// A holdings controller that keeps its maps in memory and records what it
// is asked.
class FakeHoldingListLogic final : public HoldingPositionsFeed {
public:
    const Observable<TradeOrderStatus> &orderStatus() const override { return status; }
    const Observable<bool> &isLoading() const override { return loading; }
    const Observable<bool> &closePending() const override { return closing; }
    void changeOrderStatus(int index) override
    {
        calls << QStringLiteral("changeOrderStatus %1").arg(index);
        status = TradeOrderStatus(index);
    }
    void getHolding() override { calls << QStringLiteral("getHolding"); }
    // Creates an empty observable the first time a tab is asked for, so the page may watch it
    // before a test has set any orders. The unique_ptr keeps its address fixed, and the returned
    // reference stays valid as more tabs are added.
    const Observable<HoldingOrderMap> &getOrderList(const QString &tabKey) override
    {
        auto &map = maps[tabKey];
        if (!map)
            map = std::make_unique<Observable<HoldingOrderMap>>();
        return *map;
    }
    void onShowCloseQuantify(const HoldingItemWithFrame &row) override { calls << QStringLiteral("close ") + row.item.id.text(); }
    void onShowModifyLimitOrder(const HoldingItemWithFrame &row) override { calls << QStringLiteral("edit ") + row.item.id.text(); }
    void selectMarketByValue(const QString &marketKey) override { calls << QStringLiteral("select ") + marketKey; }

    // Replaces a tab's orders.
    void setOrders(const QString &tabKey, HoldingOrderMap orders)
    {
        // Called only to make sure that the observable exists. An existing one is kept and given
        // the new value, so observers stay attached.
        getOrderList(tabKey);
        maps[tabKey]->set(std::move(orders));
    }

    Observable<TradeOrderStatus> status{TradeOrderStatus::holding};
    Observable<bool> loading{false};
    Observable<bool> closing{false};
    std::map<QString, std::unique_ptr<Observable<HoldingOrderMap>>> maps;
    QStringList calls;
};

} // namespace tavrin::test
