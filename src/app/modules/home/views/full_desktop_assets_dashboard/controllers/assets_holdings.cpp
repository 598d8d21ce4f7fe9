/*
 * Fetches the open positions page by page into one list, which is either complete, none when the
 * caller lost interest, or replaced by an exception.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_holdings.h"

#include <QSet>

namespace tavrin {

PageQuery<OrderQueryDTO> AssetsHoldings::pageQuery(qint64 page, CoinType coin)
{
    PageQuery<OrderQueryDTO> query;
    query.page = page;
    query.pageSize = pageSize;
    query.query.orderType = OrderTypeEnum::marketing;
    query.query.coinType = coinTypeEnum(coin);
    return query;
}

QCoro::Task<std::optional<QList<OrderItemDTO>>> AssetsHoldings::loadAll(HoldingsPageSource source, CoinType coin,
                                                                        std::function<bool()> current)
{
    QList<OrderItemDTO> positions;
    QSet<OrderId> seen;
    for (qint64 page = 1;; ++page) {
        // Page 1,000 is still fetched; only the need for another one fails the load.
        if (page > maximumPages)
            throw HoldingsLoadFailure("holdings paging did not end");
        auto request = source(pageQuery(page, coin));
        HoldingsAnswer answer = co_await std::move(request);
        // Asked before the code is read, so an outdated refusal answers none and does not throw.
        if (current && !current())
            co_return std::nullopt;
        if (answer.code != 0)
            throw HoldingsLoadFailure(answer.msg.toStdString());
        const QList<OrderItemDTO> &items = answer.data.items;
        if (items.isEmpty())
            break;
        bool added = false;
        for (const OrderItemDTO &item : items) {
            // Positions without an id never count as new, so a page made up only of them fails the
            // load.
            if (item.orderId && !item.orderId->isEmpty() && !seen.contains(*item.orderId)) {
                seen.insert(*item.orderId);
                added = true;
            }
        }
        if (!added)
            throw HoldingsLoadFailure("holdings page repeats earlier positions");
        positions.append(items);
        // With a total of 250 the list grows to 100, 200 and 250, and no fourth request is made.
        if (positions.size() >= answer.data.total)
            break;
    }
    co_return positions;
}

} // namespace tavrin
