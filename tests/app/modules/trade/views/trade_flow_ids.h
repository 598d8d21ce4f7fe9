#pragma once

#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/views/holding_list_page.h"

#include "backend/demo/demo_order.h"

#include <QSet>

namespace tavrin::test {

// The order ids a tab's cards show.
inline QSet<QString> cardIds(const HoldingListPage *page)
{
    QSet<QString> ids;
    for (const HoldingOrderCard *card : page->cards())
        ids.insert(card->row().item.id.text());
    return ids;
}

// The order ids of a tab as the controller holds them.
inline QSet<QString> listedIds(HoldingListLogic &logic, const QString &key)
{
    QSet<QString> ids;
    for (const auto &[id, row] : logic.getOrderList(key)().entries())
        ids.insert(id);
    return ids;
}

// The ids of the back end's orders in one coin.
inline QSet<QString> bookIds(const QList<DemoOrder> &orders, qint64 coin)
{
    QSet<QString> ids;
    for (const DemoOrder &order : orders)
        if (order.coinType == coin)
            ids.insert(order.orderId);
    return ids;
}

} // namespace tavrin::test
