/*
 * Divides a toolbar's periods between buttons and an overflow menu by measured text width. The
 * caller works out the overflow button's width with moreWidth and hands it to split, which fills
 * the remaining room.
 */
#include "app/widgets/chart/view_models/chart_period_overflow.h"

#include <algorithm>

namespace tavrin {

namespace {

const QString *labelOf(const ChartPeriodLabels &labels, const QString &key)
{
    const auto it = std::find_if(labels.begin(), labels.end(), [&key](const auto &entry) { return entry.first == key; });
    return it == labels.end() ? nullptr : &it->second;
}

} // namespace

double ChartPeriodOverflow::moreWidth(const ChartPeriodLabels &labels, const QString &moreText,
                                      const TextWidth &width)
{
    double widest = width(moreText);
    for (const auto &entry : labels)
        widest = std::max(widest, width(entry.second));
    return widest + moreExtra;
}

ChartPeriodSplit ChartPeriodOverflow::split(const ChartPeriodLabels &labels, const QStringList &periods,
                                            double available, double moreWidth, const TextWidth &width)
{
    ChartPeriodSplit out;
    const double room = available - moreWidth;
    double used = 0;
    for (const QString &key : periods) {
        const QString *label = labelOf(labels, key);
        // A pinned key without a label takes no room and lands in neither list.
        if (!label)
            continue;
        used += width(*label) + buttonExtra;
        // The first button that does not fit ends the row, so a narrower later one cannot jump
        // ahead. With 200 available, 70 kept and labels 20 wide, the sums are 45, 90 and 135
        // against a room of 130: two are shown.
        if (used > room)
            break;
        out.shown.append(key);
    }
    for (const auto &entry : labels)
        if (!out.shown.contains(entry.first))
            out.hidden.append(entry.first);
    return out;
}

} // namespace tavrin
