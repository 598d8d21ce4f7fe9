#pragma once

#include <QRectF>

#include <cstddef>
#include <optional>
#include <vector>

namespace tavrin {

// A label's horizontal extent along the time axis.
struct LabelSpan {
    double left = 0;
    double width = 0;

    double right() const noexcept { return left + width; }
    friend bool operator==(const LabelSpan &, const LabelSpan &) = default;
};

// The time-axis labels to draw, by index: from left to right, a label
// that would come closer than `gap` to the last kept one is skipped, and
// so is one that meets the covered span (the cross line's date box).
std::vector<std::size_t> keptAxisLabels(const std::vector<LabelSpan> &labels, double gap,
                                        std::optional<LabelSpan> covered = std::nullopt);

// A value label moved off the axis labels it would sit on: upward (the
// lowest price) or downward (the highest), just past each one it meets.
QRectF clearOfAxisLabels(QRectF label, const std::vector<QRectF> &axisLabels, bool upward);

} // namespace tavrin
