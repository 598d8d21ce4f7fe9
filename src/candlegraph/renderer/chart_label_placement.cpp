/*
 * Decides which labels of a row along the time axis are drawn and where a price label may stand;
 * both functions work on plain extents, draw nothing and keep no state.
 */
#include "candlegraph/renderer/chart_label_placement.h"

#include <algorithm>

namespace tavrin {

namespace {

bool meets(const LabelSpan &a, const LabelSpan &b, double gap)
{
    // Both comparisons are strict: with a gap of 5, a span ending at 10 meets one starting at 14
    // but not one starting at 15.
    return a.left < b.right() + gap && b.left < a.right() + gap;
}

} // namespace

std::vector<std::size_t> keptAxisLabels(const std::vector<LabelSpan> &labels, double gap,
                                        std::optional<LabelSpan> covered)
{
    std::vector<std::size_t> kept;
    std::optional<LabelSpan> last;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelSpan &label = labels[i];
        if (covered && meets(label, *covered, 0))
            continue;
        if (last && meets(label, *last, gap))
            continue;
        kept.push_back(i);
        // Only a kept label becomes the reference, so a skipped one never pushes out the label
        // after it.
        last = label;
    }
    return kept;
}

QRectF clearOfAxisLabels(QRectF label, const std::vector<QRectF> &axisLabels, bool upward)
{
    std::vector<QRectF> ordered = axisLabels;
    // Met in the order the label moves: nearest first.
    std::sort(ordered.begin(), ordered.end(), [upward](const QRectF &a, const QRectF &b) {
        return upward ? a.top() > b.top() : a.top() < b.top();
    });
    for (const QRectF &axis : ordered) {
        if (!label.intersects(axis))
            continue;
        // Rectangles that merely touch do not intersect, so a label set flush against an axis
        // label is clear of it.
        label.moveTop(upward ? axis.top() - label.height() : axis.bottom());
    }
    return label;
}

} // namespace tavrin
