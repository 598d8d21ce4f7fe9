/*
 * Sizes and places the tabs of a bar by arithmetic alone: nothing here touches a widget or keeps
 * state between calls. A title first becomes a pixel width, then the widths of the whole bar go
 * through a layout that either shares the room, narrows the tabs or lets the strip scroll.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/section_tab_metrics.h"

#include <algorithm>
#include <numeric>

namespace tavrin {

int SectionTabMetrics::tabWidthShowing(const QString &measured, int shownWidth)
{
    return std::max(tabWidth(measured), leastWidth(shownWidth));
}

int SectionTabMetrics::leastWidth(int shownWidth)
{
    // One pixel more each side for the fractional advances the eliding counts.
    return shownWidth + 2 * textInset + 2;
}

int SectionTabMetrics::tabWidth(const QString &measured)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < measured.size(); ++i) {
        if (measured.at(i).isHighSurrogate() && i + 1 < measured.size() && measured.at(i + 1).isLowSurrogate())
            ++i;
        ++characters;
    }
    // Four characters give 4 * 8 + 24 = 56, raised to 76; ten give 104; twenty give 184, cut to
    // 150.
    const qsizetype width = characters * perCharacter + padding;
    return int(std::clamp<qsizetype>(width, minimumWidth, maximumWidth));
}

qreal SectionTabMetrics::Layout::extent() const { return std::accumulate(widths.begin(), widths.end(), qreal(0)); }

SectionTabMetrics::Layout SectionTabMetrics::layout(const QList<int> &measured, qreal available)
{
    Layout result;
    const qreal total = std::accumulate(measured.begin(), measured.end(), qreal(0));
    if (total > available) {
        result.scrolls = true;
        for (int width : measured)
            result.widths.append(width);
        return result;
    }
    // An empty bar would otherwise divide by zero.
    const qreal share = measured.isEmpty() ? 0 : available / qreal(measured.size());
    result.widths = QList<qreal>(measured.size(), share);
    return result;
}

SectionTabMetrics::Layout SectionTabMetrics::fittingLayout(const QList<int> &measured, const QList<int> &least,
                                                           qreal available)
{
    Layout result = layout(measured, available);
    // Without one least width per tab there is nothing to narrow towards, so the scrolling layout
    // stands.
    if (!result.scrolls || least.size() != measured.size())
        return result;
    qreal leastTotal = 0;
    qreal spare = 0;
    for (qsizetype i = 0; i < measured.size(); ++i) {
        // For measured 100 and 100, least 60 and 80 and 170 available, the floors add up to 140
        // and the spare to 60. kept is then 30 / 60 = 0.5, and the tabs become 80 and 90, exactly
        // 170.
        const qreal floor = std::min(least.at(i), measured.at(i));
        leastTotal += floor;
        spare += measured.at(i) - floor;
    }
    // spare is the divisor below, so it has to be above zero.
    if (leastTotal > available || spare <= 0)
        return result;
    // Each tab keeps the same fraction of its spare width.
    const qreal kept = (available - leastTotal) / spare;
    result.scrolls = false;
    for (qsizetype i = 0; i < measured.size(); ++i) {
        const qreal floor = std::min(least.at(i), measured.at(i));
        result.widths[i] = floor + (measured.at(i) - floor) * kept;
    }
    return result;
}

qreal SectionTabMetrics::scrollTarget(qreal offset, qreal distance, qreal maximum)
{
    return std::clamp(offset + distance, qreal(0), std::max(qreal(0), maximum));
}

} // namespace tavrin
