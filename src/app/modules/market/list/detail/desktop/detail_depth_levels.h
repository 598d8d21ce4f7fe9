#pragma once

#include "app/data/model/market/market_quote_depth_item.h"

#include <QList>
#include <QString>

namespace tavrin {

// The levels of a depth side that show: all of them when expanded or when
// the side has no more than the limit, else the first `limit`.
QList<MarketQuoteDepthItem> detailShownLevels(const QList<MarketQuoteDepthItem> &levels, bool expanded,
                                              qsizetype limit);

// One shown level of a side card of the depth panel.
struct DetailDepthRow {
    MarketQuoteDepthItem level;
    double barFraction = 0; // of the row's width, 0 ... 1
    QString volumeText;
};

// The two side cards of the wide page's depth panel: six levels a side until
// expanded; the bars of a side measure against its largest shown volume.
struct DetailDepthSides {
    static constexpr qsizetype collapsedLevels = 6;

    bool canExpand = false;
    QList<DetailDepthRow> asks;
    QList<DetailDepthRow> bids;

    bool isEmpty() const { return asks.isEmpty() && bids.isEmpty(); }

    static DetailDepthSides of(const QList<MarketQuoteDepthItem> &askLevels,
                               const QList<MarketQuoteDepthItem> &bidLevels, bool expanded);
};

// One row of the order book beside the chart.
struct DetailOrderBookRow {
    MarketQuoteDepthItem level;
    double barFraction = 0;
    QString volumeText;
};

// The order book beside the chart: the first ten asks, highest first, over
// the first ten bids; the bars measure against the largest of all twenty,
// and a level with any volume keeps a bar of at least 2.5 % so that it
// stays visible beside a much larger one.
struct DetailOrderBookRows {
    static constexpr qsizetype levelsPerSide = 10;
    static constexpr double minimumBarFraction = 0.025;

    QList<DetailOrderBookRow> asks;
    QList<DetailOrderBookRow> bids;

    bool isEmpty() const { return asks.isEmpty() && bids.isEmpty(); }

    static DetailOrderBookRows of(const QList<MarketQuoteDepthItem> &askLevels,
                                  const QList<MarketQuoteDepthItem> &bidLevels);
};

} // namespace tavrin
