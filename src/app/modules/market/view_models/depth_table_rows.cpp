#include "app/modules/market/view_models/depth_table_rows.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

double depthQuantity(const MarketQuoteDepthItem &level)
{
    bool ok = false;
    const double quantity = level.volume.value_or(QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(quantity) ? quantity : 0.0;
}

double depthMaxQuantity(const QList<MarketQuoteDepthItem> &levels)
{
    double largest = 0;
    for (const MarketQuoteDepthItem &level : levels)
        largest = std::max(largest, depthQuantity(level));
    return largest;
}

double depthBarRatio(double quantity, double maxQuantity)
{
    if (!(maxQuantity > 0) || !(quantity > 0))
        return 0;
    return std::clamp(quantity / maxQuantity, 0.08, 1.0);
}

QList<DepthRow> depthSideRows(const QList<MarketQuoteDepthItem> &levels, bool isBid)
{
    const double largest = depthMaxQuantity(levels);
    QList<DepthRow> rows;
    rows.reserve(levels.size());
    for (const MarketQuoteDepthItem &level : levels) {
        const QString price = level.price.toString();
        const QString quantity = level.volume.value_or(QString());
        rows.append(DepthRow{isBid, isBid ? price : quantity, isBid ? quantity : price,
                             depthBarRatio(depthQuantity(level), largest)});
    }
    return rows;
}

} // namespace tavrin
