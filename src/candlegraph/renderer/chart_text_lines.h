#pragma once

#include "candlegraph/renderer/chart_text_span.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin {

// The advance width of a text in the chart's header font. Every span of a
// header has the same font size, so a line is measured as one text.
using ChartTextMeasure = std::function<double(const QString &)>;

// How a header may spread over the band above its pane.
struct ChartTextLimits {
    // Without a width the header is one line that is never cut.
    std::optional<double> maxWidth;
    // 0: as many lines as the spans need.
    int maxLines = 1;
    // One line that ends in "…" where it is cut (maxLines is then 1).
    bool ellipsis = false;

    friend bool operator==(const ChartTextLimits &, const ChartTextLimits &) = default;
};

// The header's spans over lines, first line first. Lines break after a run
// of spaces; a word wider than the whole width breaks between characters.
// Trailing spaces of a line do not count against the width. Lines past
// maxLines are dropped.
std::vector<ChartTextSpans> layoutChartTextLines(const ChartTextSpans &spans, const ChartTextLimits &limits,
                                                 const ChartTextMeasure &measure);

} // namespace tavrin
