/*
 * Checks two ways of keeping chart labels from covering each other. Labels along the axis are
 * dropped when they come too close to the last kept one or lie under a covered span. A value label
 * is never dropped but moved up or down until it is clear of the price axis labels.
 */
#include "candlegraph/renderer/chart_label_placement.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ChartLabelPlacementTest, AxisLabelsThatWouldTouchOrSitUnderTheDateBoxAreLeftOut)
{
    struct Case {
        const char *name;
        std::vector<LabelSpan> labels;
        std::optional<LabelSpan> covered;
        std::vector<std::size_t> kept;
    };
    const Case cases[] = {
        {"roomy", {{0, 60}, {100, 60}, {200, 60}}, std::nullopt, {0, 1, 2}},
        // The first label is pushed inside the view onto the second.
        {"narrow start", {{0, 60}, {62, 60}, {140, 60}}, std::nullopt, {0, 2}},
        {"exactly the gap apart", {{0, 60}, {68, 60}}, std::nullopt, {0, 1}},
        {"a skipped label does not block the next", {{0, 60}, {30, 60}, {70, 60}}, std::nullopt, {0, 2}},
        {"the last one pressed against the right edge", {{0, 60}, {100, 60}, {150, 60}}, std::nullopt, {0, 1}},
        {"under the date box", {{0, 60}, {100, 60}, {200, 60}}, LabelSpan{90, 90}, {0, 2}},
        {"the date box reaching two labels", {{0, 60}, {100, 60}, {200, 60}}, LabelSpan{50, 160}, {}},
        {"the date box just beside a label", {{0, 60}, {100, 60}}, LabelSpan{60, 40}, {0, 1}},
        {"none", {}, LabelSpan{0, 10}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keptAxisLabels(c.labels, 8, c.covered), c.kept);
    }
}

// Only the vertical position changes. Moving up, the label's bottom lands on the axis label's top:
// 186 - 14 = 172.
TEST(ChartLabelPlacementTest, AValueLabelStepsOffThePriceAxisLabelsItWouldCover)
{
    // Price axis labels at the right edge of a 400 wide pane, 14 high.
    const std::vector<QRectF> axis{{350, 10, 50, 14}, {350, 100, 50, 14}, {350, 186, 50, 14}};
    struct Case {
        const char *name;
        QRectF label;
        bool upward;
        QRectF placed;
    };
    const Case cases[] = {
        {"clear of every label", {200, 190, 60, 14}, true, {200, 190, 60, 14}},
        {"the lowest on the lowest axis label", {320, 190, 60, 14}, true, {320, 172, 60, 14}},
        {"just touching stays", {290, 190, 60, 14}, true, {290, 190, 60, 14}},
        {"the highest on the top axis label", {330, 16, 60, 14}, false, {330, 24, 60, 14}},
        // Moved off one label onto the next one up, it moves again.
        {"stacked labels", {340, 96, 60, 100}, true, {340, -90, 60, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clearOfAxisLabels(c.label, axis, c.upward), c.placed);
    }
    EXPECT_EQ(clearOfAxisLabels({1, 2, 3, 4}, {}, true), QRectF(1, 2, 3, 4));
}

} // namespace
} // namespace tavrin
