#include "app/modules/market/view_models/depth_table_rows.h"

#include "app/utils/container/recycled_lists.h"

#include <QVarLengthArray>

#include <algorithm>

namespace tavrin {

namespace {

// The rows handed out with earlier books, in turn: a table keeps its two
// sides' rows until the next book, so a list comes round again let go.
QList<DepthRow> &takeRows(qsizetype size)
{
    static thread_local RecycledLists<DepthRow, 16> lists;
    return lists.take(size);
}

} // namespace

double depthQuantity(const MarketQuoteDepthItem &level)
{
    return level.volume ? level.volume->drawnLength() : 0.0;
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
    QVarLengthArray<double, 64> quantities(levels.size());
    double largest = 0;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        quantities[i] = depthQuantity(levels[i]);
        largest = std::max(largest, quantities[i]);
    }
    QList<DepthRow> &rows = takeRows(levels.size());
    static const QString noQuantity;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const MarketQuoteDepthItem &level = levels[i];
        // The texts go straight into the row: each costs one reference.
        QString written; // the price's text, when the frame did not give it
        const QString &price = level.priceText.isNull() ? (written = level.price.toString()) : level.priceText;
        const QString &quantity = level.volume ? level.volume->text() : noQuantity;
        DepthRow &row = rows[i];
        row.isBid = isBid;
        row.leftText = isBid ? price : quantity;
        row.rightText = isBid ? quantity : price;
        row.ratio = depthBarRatio(quantities[i], largest);
    }
    return rows;
}

} // namespace tavrin
