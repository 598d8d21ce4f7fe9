#pragma once

#include "app/data/model/market/market_quote_depth_item.h"

#include <QList>
#include <QString>

namespace tavrin {

// One price level of the depth table as drawn: the texts at the row's two
// ends and the length of its quantity bar (0, or 0.08 to 1 of the row).
struct DepthRow {
    bool isBid = false;
    QString leftText;
    QString rightText;
    double ratio = 0;

    friend bool operator==(const DepthRow &, const DepthRow &) = default;
};

// The quantity of a level as a drawing length; a level whose volume holds
// no quantity (none, blank, not a decimal) counts as 0.
double depthQuantity(const MarketQuoteDepthItem &level);
// The largest quantity of a side, starting from 0.
double depthMaxQuantity(const QList<MarketQuoteDepthItem> &levels);
// A level's bar length against its side's largest quantity: 0 for no
// quantity (also a negative one), else at least 8 % of the row.
double depthBarRatio(double quantity, double maxQuantity);

// The rows of one side, in the levels' order. The prices stand next to the
// table's centre: bids show price then quantity, asks quantity then price.
QList<DepthRow> depthSideRows(const QList<MarketQuoteDepthItem> &levels, bool isBid);

} // namespace tavrin
