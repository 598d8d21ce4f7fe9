/*
 * Computes the rows, sizes and centre price of the ladder from plain values, without keeping
 * state. quoteLadderLayout filters and sorts both book sides; if a level remains, the rows come
 * from the book, otherwise from the recent-quote history. Both sources fill upper and lower from
 * top to bottom, so the upper rows are appended in reverse.
 */
#include "app/modules/home/widgets/ladder/controllers/quote_ladder_layout.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr qsizetype kLevelsPerSide = 8;
constexpr double kHeaderHeight = 25;
constexpr double kMiddleHeight = 32;
const QString kDash = QStringLiteral("\u2014");

// The levels with a price above 0, best first for the side (lowest ask,
// highest bid), at most 8.
QList<MarketQuoteDepthItem> bestLevels(const QList<MarketQuoteDepthItem> &levels, bool ascending)
{
    QList<MarketQuoteDepthItem> shown;
    for (const MarketQuoteDepthItem &level : levels)
        if (level.price.sign() > 0)
            shown.append(level);
    // Levels with equal prices keep their incoming order.
    std::stable_sort(shown.begin(), shown.end(), [ascending](const auto &a, const auto &b) {
        return ascending ? a.price < b.price : b.price < a.price;
    });
    // Cut only after sorting, so the levels that drop out are the ones furthest from the middle.
    if (shown.size() > kLevelsPerSide)
        shown.resize(kLevelsPerSide);
    return shown;
}

QuoteLadderRow bookRow(const MarketQuoteDepthItem &level, bool upper, double largest)
{
    // A quantity of 30 against a largest of 120 gives 0.25. The test avoids a division by zero
    // when no level has a quantity.
    const double ratio = largest > 0 ? std::clamp(depthQuantity(level.volume) / largest, 0.0, 1.0) : 0.0;
    const QString side = upper ? QStringLiteral("above") : QStringLiteral("below");
    // The key holds side and price, not position, so a level keeps its key when it moves up or
    // down.
    return QuoteLadderRow{level, upper, ratio, QStringLiteral("quote-ladder-") + side + u'-' + level.price.toString()};
}

QuoteLadderRow historyRow(const QuoteLadderEntry &entry, bool upper)
{
    const QString side = upper ? QStringLiteral("above") : QStringLiteral("below");
    // Keyed by sequence number, since the same price can occur more than once in the history.
    return QuoteLadderRow{MarketQuoteDepthItem{entry.price, DepthVolume()}, upper, 0.0,
                          QStringLiteral("quote-ladder-history-") + side + u'-' + QString::number(entry.sequence)};
}

} // namespace

double quoteLadderRowHeight(double height, double textScale)
{
    // At scale 1 a height of 377 leaves (377 - 57) / 2 = 160 per side, so 20 per row. A height of
    // 200 would give about 8.9 and is raised to 16, and the 16 rows then need more than the height
    // offers.
    const double perSide = std::max(0.0, (height - kHeaderHeight * textScale - kMiddleHeight * textScale) / 2);
    return std::max(16 * textScale, std::min(24 * textScale, perSide / kLevelsPerSide));
}

double depthQuantity(const std::optional<DepthVolume> &volume)
{
    const double value = volume ? volume->groupedDrawnLength() : 0;
    // Written as a test for above 0, which also turns NaN into 0.
    return value > 0 ? value : 0;
}

QuoteLadderLayout quoteLadderLayout(const std::optional<MarketQuoteDepth> &depth, const RecentQuoteLadder &ladder,
                                    double height, double textScale)
{
    QuoteLadderLayout layout;
    layout.headerHeight = kHeaderHeight * textScale;
    layout.middleHeight = kMiddleHeight * textScale;
    layout.rowHeight = quoteLadderRowHeight(height, textScale);

    const QList<MarketQuoteDepthItem> asks = depth ? bestLevels(depth->asks, true) : QList<MarketQuoteDepthItem>{};
    const QList<MarketQuoteDepthItem> bids = depth ? bestLevels(depth->bids, false) : QList<MarketQuoteDepthItem>{};
    // Judged after filtering: a book whose levels all lack a price above 0 counts as no book.
    layout.fromOrderBook = !asks.isEmpty() || !bids.isEmpty();

    // The last recorded quote wins even when the rows come from the book; the best ask, then the
    // best bid, stand in for it.
    if (ladder.last())
        layout.currentPrice = ladder.last()->price.toString();
    else if (!asks.isEmpty())
        layout.currentPrice = asks.constFirst().price.toString();
    else if (!bids.isEmpty())
        layout.currentPrice = bids.constFirst().price.toString();
    else
        layout.currentPrice = kDash;

    if (layout.fromOrderBook) {
        // One maximum for both sides keeps ask and bid bars comparable.
        double largest = 0;
        for (const auto *side : {&asks, &bids})
            for (const MarketQuoteDepthItem &level : *side)
                largest = std::max(largest, depthQuantity(level.volume));
        layout.showQuantities = largest > 0;
        // Highest ask on top, so the best ask stands next to the middle.
        for (auto it = asks.crbegin(); it != asks.crend(); ++it)
            layout.upper.append(bookRow(*it, true, largest));
        for (const MarketQuoteDepthItem &level : bids)
            layout.lower.append(bookRow(level, false, largest));
        return layout;
    }
    // Reversed so that the first entry of above() ends up next to the middle row; below() already
    // starts there.
    const QList<QuoteLadderEntry> above = ladder.above();
    for (auto it = above.crbegin(); it != above.crend(); ++it)
        layout.upper.append(historyRow(*it, true));
    for (const QuoteLadderEntry &entry : ladder.below())
        layout.lower.append(historyRow(entry, false));
    return layout;
}

} // namespace tavrin
