/*
 * Turns raw ask and bid levels into rows ready for painting: each row carries the level, a bar
 * length as a fraction and the volume's display text. Both of() functions first cut the levels to
 * those shown and only then look for the largest volume, so a hidden level cannot shorten the
 * visible bars. They differ in scale: the depth cards measure each side on its own, the order book
 * measures both sides together.
 */
#include "app/modules/market/list/detail/desktop/detail_depth_levels.h"

#include "app/modules/market/list/detail/desktop/detail_value_texts.h"

#include <algorithm>

namespace tavrin {

namespace {

double largestVolume(const QList<MarketQuoteDepthItem> &levels, double from = 0)
{
    double largest = from;
    for (const MarketQuoteDepthItem &level : levels)
        largest = std::max(largest, depthVolumeToDouble(level.volume));
    return largest;
}

double shareOf(double volume, double largest)
{
    // With no volume above zero there is nothing to divide by, so the bar is 0.
    return largest > 0 ? std::clamp(volume / largest, 0.0, 1.0) : 0.0;
}

QList<DetailDepthRow> depthRows(const QList<MarketQuoteDepthItem> &shown)
{
    const double largest = largestVolume(shown);
    QList<DetailDepthRow> rows;
    rows.reserve(shown.size());
    for (const MarketQuoteDepthItem &level : shown)
        rows.append({level, shareOf(depthVolumeToDouble(level.volume), largest),
                     depthVolumeDisplayValue(level.volume)});
    return rows;
}

QList<DetailOrderBookRow> orderBookRows(const QList<MarketQuoteDepthItem> &shown, double largest)
{
    QList<DetailOrderBookRow> rows;
    rows.reserve(shown.size());
    for (const MarketQuoteDepthItem &level : shown) {
        const double volume = depthVolumeToDouble(level.volume);
        // A volume of 1 beside a largest of 200 has a share of 0.005 and is raised to 0.025; a
        // volume of zero gets no bar.
        const double fraction =
            volume > 0 ? std::max(shareOf(volume, largest), DetailOrderBookRows::minimumBarFraction) : 0.0;
        rows.append({level, fraction, depthVolumeDisplayValue(level.volume)});
    }
    return rows;
}

} // namespace

QList<MarketQuoteDepthItem> detailShownLevels(const QList<MarketQuoteDepthItem> &levels, bool expanded,
                                              qsizetype limit)
{
    return expanded || levels.size() <= limit ? levels : levels.first(limit);
}

DetailDepthSides DetailDepthSides::of(const QList<MarketQuoteDepthItem> &askLevels,
                                      const QList<MarketQuoteDepthItem> &bidLevels, bool expanded)
{
    DetailDepthSides sides;
    sides.canExpand = askLevels.size() > collapsedLevels || bidLevels.size() > collapsedLevels;
    sides.asks = depthRows(detailShownLevels(askLevels, expanded, collapsedLevels));
    sides.bids = depthRows(detailShownLevels(bidLevels, expanded, collapsedLevels));
    return sides;
}

DetailOrderBookRows DetailOrderBookRows::of(const QList<MarketQuoteDepthItem> &askLevels,
                                            const QList<MarketQuoteDepthItem> &bidLevels)
{
    QList<MarketQuoteDepthItem> asks = askLevels.first(std::min(askLevels.size(), levelsPerSide));
    // The cut comes before the reversal, so the first ten levels are kept and the tenth ends up on
    // top.
    std::reverse(asks.begin(), asks.end());
    const QList<MarketQuoteDepthItem> bids = bidLevels.first(std::min(bidLevels.size(), levelsPerSide));
    // The asks' largest is the starting value for the bids, which gives one maximum over both
    // sides.
    const double largest = largestVolume(bids, largestVolume(asks));
    DetailOrderBookRows rows;
    rows.asks = orderBookRows(asks, largest);
    rows.bids = orderBookRows(bids, largest);
    return rows;
}

} // namespace tavrin
