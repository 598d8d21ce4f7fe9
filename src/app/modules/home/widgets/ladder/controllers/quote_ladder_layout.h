#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/modules/home/widgets/ladder/controllers/recent_quote_ladder.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One row of the price ladder: an order-book level, or an earlier quoted
// price as a level without quantity.
struct QuoteLadderRow {
    MarketQuoteDepthItem level;
    // Above the middle row (an ask, or a price that lay above its successor).
    bool upper = false;
    // The share of the row's width that the quantity bar fills, 0 .. 1.
    double ratio = 0;
    QString key;
};

// What the price ladder shows for one height and text scale.
struct QuoteLadderLayout {
    double headerHeight = 0;
    double middleHeight = 0;
    double rowHeight = 0;
    bool fromOrderBook = false;
    bool showQuantities = false;
    // The current price, or the dash.
    QString currentPrice;
    // Each section top to bottom: the upper one ends and the lower one
    // starts next to the middle row.
    QList<QuoteLadderRow> upper;
    QList<QuoteLadderRow> lower;
};

// The height of a ladder row: 8 rows on each side of the header and the
// middle row when they fit, kept between 16 and 24 (times the text scale).
double quoteLadderRowHeight(double height, double textScale);

// A level's quantity as a bar length, read with thousands commas: none or
// one not above 0 counts as 0.
double depthQuantity(const std::optional<DepthVolume> &volume);

// The rows of the ladder: the order book when either side has a level,
// else the ladder's price history.
QuoteLadderLayout quoteLadderLayout(const std::optional<MarketQuoteDepth> &depth, const RecentQuoteLadder &ladder,
                                    double height, double textScale);

} // namespace tavrin
