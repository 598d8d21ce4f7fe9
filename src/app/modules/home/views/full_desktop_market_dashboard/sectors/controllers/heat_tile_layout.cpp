/*
 * Divides an area among weighted items by recursion: each step cuts the list near half its weight
 * and the rectangle in the same proportion, until single items remain. heatTileLayout() sorts a
 * copy first, because the split takes items strictly in list order, and the tiles come out in that
 * order too.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_layout.h"

#include <algorithm>
#include <numeric>

namespace tavrin {

namespace {

// A weight of (nearly) nothing still gets a sliver of area.
double splitWeight(const MarketHeatItem &item, const QString &metric) { return std::max(item.weightFor(metric), 0.01); }

void split(QList<MarketHeatItem>::const_iterator first, QList<MarketHeatItem>::const_iterator last,
           const QString &metric, const QRectF &rect, QList<HeatTile> &out)
{
    const qsizetype n = last - first;
    // A rectangle without area drops its items, so the result can hold fewer tiles than there were
    // items.
    if (n == 0 || rect.left() >= rect.right() || rect.top() >= rect.bottom())
        return;
    if (n == 1) {
        out.append({*first, rect});
        return;
    }
    const double total = std::accumulate(first, last, 0.0, [&metric](double sum, const MarketHeatItem &item) {
        return sum + splitWeight(item, metric);
    });
    double running = 0;
    qsizetype taken = 0;
    // Weights 5, 3 and 2 have a total of 10: the first item alone reaches 5 and ends the loop,
    // giving a ratio of 0.5, and the next step splits 3 and 2 at 0.6. Stopping at n - 1 leaves at
    // least one item for the second group.
    while (taken < n - 1 && running < total / 2) {
        running += splitWeight(*(first + taken), metric);
        ++taken;
    }
    taken = std::clamp<qsizetype>(taken, 1, n - 1);
    double firstWeight = 0;
    for (auto it = first; it != first + taken; ++it)
        firstWeight += splitWeight(*it, metric);
    // Keeps a thousandth of the side for the lighter group: weights of 1000000 and 1 are cut at
    // 0.999.
    const double ratio = std::clamp(firstWeight / total, 0.001, 0.999);
    QRectF head = rect;
    QRectF tail = rect;
    if (rect.width() >= rect.height()) {
        head.setWidth(rect.width() * ratio);
        // setLeft() moves only the left edge, so the tail shrinks to exactly what the head left
        // over.
        tail.setLeft(head.right());
    } else {
        head.setHeight(rect.height() * ratio);
        tail.setTop(head.bottom());
    }
    split(first, first + taken, metric, head, out);
    split(first + taken, last, metric, tail, out);
}

} // namespace

void splitHeatTiles(const QList<MarketHeatItem> &items, const QString &metric, const QRectF &rect,
                    QList<HeatTile> &out)
{
    split(items.cbegin(), items.cend(), metric, rect, out);
}

QList<HeatTile> heatTileLayout(const QList<MarketHeatItem> &items, const QString &metric, const QSizeF &size)
{
    QList<HeatTile> tiles;
    if (items.isEmpty() || size.width() <= 0 || size.height() <= 0)
        return tiles;
    QList<MarketHeatItem> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [&metric](const MarketHeatItem &a, const MarketHeatItem &b) {
        return a.weightFor(metric) > b.weightFor(metric);
    });
    tiles.reserve(sorted.size());
    splitHeatTiles(sorted, metric, QRectF(0, 0, size.width(), size.height()), tiles);
    return tiles;
}

QRectF heatTileBox(const QRectF &rect)
{
    // A 100 by 60 rectangle is drawn as 99 by 59, and a side of 1.5 as 1.
    return QRectF(rect.topLeft(), QSizeF(std::max(rect.width() - 1, 1.0), std::max(rect.height() - 1, 1.0)));
}

} // namespace tavrin
