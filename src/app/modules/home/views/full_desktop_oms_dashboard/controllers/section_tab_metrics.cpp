#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/section_tab_metrics.h"

#include <algorithm>
#include <numeric>

namespace tavrin {

int SectionTabMetrics::tabWidthShowing(const QString &measured, int shownWidth)
{
    // One pixel more each side for the fractional advances the eliding counts.
    return std::max(tabWidth(measured), shownWidth + 2 * textInset + 2);
}

int SectionTabMetrics::tabWidth(const QString &measured)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < measured.size(); ++i) {
        if (measured.at(i).isHighSurrogate() && i + 1 < measured.size() && measured.at(i + 1).isLowSurrogate())
            ++i;
        ++characters;
    }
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
    const qreal share = measured.isEmpty() ? 0 : available / qreal(measured.size());
    result.widths = QList<qreal>(measured.size(), share);
    return result;
}

qreal SectionTabMetrics::scrollTarget(qreal offset, qreal distance, qreal maximum)
{
    return std::clamp(offset + distance, qreal(0), std::max(qreal(0), maximum));
}

} // namespace tavrin
