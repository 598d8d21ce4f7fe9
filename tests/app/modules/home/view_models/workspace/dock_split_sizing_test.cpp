#include "app/modules/home/view_models/workspace/dock_split_sizing.h"

#include "app/modules/home/workbench/registry/shared_panel_width.h"
#include "docking_workspace_fixture.h"

#include <gtest/gtest.h>

#include <QHash>

namespace tavrin {
namespace {

using test::leaf;
using test::split;

class DockSplitSizingTest : public ::testing::Test {
protected:
    DockMetricsLookup lookup() const
    {
        return [this](const QString &id) { return metrics.value(id, DockPanelMetrics{}); };
    }

    double resized(const DockNodePtr &node, double delta, double extent) const
    {
        return DockSplitSizing::resizedRatio(*node->asSplit(), delta, extent, lookup()).value();
    }

    QHash<QString, DockPanelMetrics> metrics;
    SharedPanelWidth sharedWidth{nullptr, 280};
};

TEST_F(DockSplitSizingTest, SplitterStopsAtTheMinimumWidths)
{
    const DockNodePtr node = split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B"));
    EXPECT_DOUBLE_EQ(resized(node, 400, 1006), 0.78);
    EXPECT_DOUBLE_EQ(resized(node, -800, 1006), 0.22);
    EXPECT_DOUBLE_EQ(resized(node, 100, 1006), 0.6);
    EXPECT_FALSE(DockSplitSizing::resizedRatio(*node->asSplit(), 10, 0, lookup()));
}

TEST_F(DockSplitSizingTest, MinimumsThatDoNotFitLeaveTheAxisBounds)
{
    struct Case {
        DockAxis axis;
        double delta;
        double expected;
    };
    const Case cases[] = {{DockAxis::horizontal, -5000, 0.08},
                          {DockAxis::horizontal, 5000, 0.92},
                          {DockAxis::vertical, -5000, 0.001},
                          {DockAxis::vertical, 5000, 0.999}};
    metrics.insert(QStringLiteral("A"), {{300, 300}});
    metrics.insert(QStringLiteral("B"), {{300, 300}});
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(resized(split("s", c.axis, 0.5, leaf("A"), leaf("B")), c.delta, 406), c.expected);
}

TEST_F(DockSplitSizingTest, MinimumExtentsAddAlongTheAxisAndTakeTheLargestAcross)
{
    metrics.insert(QStringLiteral("A"), {{100, 50}});
    metrics.insert(QStringLiteral("B"), {{150, 80}});
    metrics.insert(QStringLiteral("S"), {{10, 10}, &sharedWidth});
    const DockNodePtr row = split("r", DockAxis::horizontal, 0.5, leaf("A"), leaf("B"));
    EXPECT_DOUBLE_EQ(DockSplitSizing::minimumExtent(row, DockAxis::horizontal, lookup()), 256);
    EXPECT_DOUBLE_EQ(DockSplitSizing::minimumExtent(row, DockAxis::vertical, lookup()), 80);
    EXPECT_DOUBLE_EQ(DockSplitSizing::minimumExtent(test::tabs("g", {"A", "S"}, "A"), DockAxis::horizontal, lookup()),
                     100)
        << "tab groups use minimum sizes only";
    EXPECT_DOUBLE_EQ(DockSplitSizing::minimumExtent(leaf("S"), DockAxis::horizontal, lookup()), 280);
    EXPECT_DOUBLE_EQ(DockSplitSizing::minimumExtent(leaf("unknown"), DockAxis::vertical, lookup()), 160);
}

TEST_F(DockSplitSizingTest, SharedColumnsTakeAFixedWidth)
{
    metrics.insert(QStringLiteral("S"), {{10, 10}, &sharedWidth, 300.0});
    metrics.insert(QStringLiteral("T"), {{10, 10}, &sharedWidth});
    const DockNodePtr column = split("c", DockAxis::vertical, 0.5, leaf("S"), leaf("T"));
    const auto found = DockSplitSizing::sharedColumn(column, lookup());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->panelId, QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(found->current, 300);

    const DockNodePtr first = split("s", DockAxis::horizontal, 0.5, column, leaf("A"));
    const SplitExtents left = DockSplitSizing::layout(*first->asSplit(), 1006, lookup());
    EXPECT_EQ(left.firstFixed, 300.0);
    EXPECT_FALSE(left.secondFixed);
    EXPECT_EQ(left.sides(1006), std::make_pair(300.0, 700.0));

    // Too little room: the column gives way to the minimum beside it.
    EXPECT_EQ(DockSplitSizing::layout(*first->asSplit(), 406, lookup()).firstFixed, 180.0);

    const DockNodePtr second = split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("S"));
    const SplitExtents right = DockSplitSizing::layout(*second->asSplit(), 1006, lookup());
    EXPECT_EQ(right.secondFixed, 300.0);
    EXPECT_EQ(right.firstFixed, std::nullopt);
}

TEST_F(DockSplitSizingTest, FlexIsTheRoundedRatioWithinTheAxisBounds)
{
    struct Case {
        DockAxis axis;
        double ratio;
        int flex;
    };
    const Case cases[] = {{DockAxis::horizontal, 0.62346, 6235},
                          {DockAxis::horizontal, 0.01, 800},
                          {DockAxis::vertical, 0.0001, 10},
                          {DockAxis::vertical, 0.99999, 9990}};
    for (const Case &c : cases) {
        const SplitExtents extents =
            DockSplitSizing::layout(*split("s", c.axis, c.ratio, leaf("A"), leaf("B"))->asSplit(), 1006, lookup());
        EXPECT_EQ(extents.firstFlex, c.flex);
        EXPECT_EQ(extents.secondFlex, 10000 - c.flex);
    }
}

TEST_F(DockSplitSizingTest, StackedSidesGetAtLeastTheirMinimumHeightFromTheOtherSide)
{
    struct Case {
        const char *what;
        double ratio;
        double extent;
        std::pair<double, double> sides;
    };
    // A header panel of 88 over panels of 108 and 160 beside each other
    // below it (their column needs 160).
    metrics.insert(QStringLiteral("H"), {{320, 88}});
    metrics.insert(QStringLiteral("K"), {{320, 108}});
    const Case cases[] = {
        {"the first side's share is short", 0.1027, 700, {88, 606}},
        {"the second side's share is short", 0.9, 706, {540, 160}},
        {"both shares are enough", 0.5, 606, {300, 300}},
        {"the minimums do not fit: shared by their minimums", 0.5, 254, {88, 160}},
        {"too little room for either", 0.5, 130, {88 * 124 / 248.0, 160 * 124 / 248.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DockNodePtr node = split("s", DockAxis::vertical, c.ratio, leaf("H"),
                                       split("r", DockAxis::horizontal, 0.5, leaf("K"), leaf("B")));
        const SplitExtents extents = DockSplitSizing::layout(*node->asSplit(), c.extent, lookup());
        const auto [first, second] = extents.sides(c.extent);
        EXPECT_DOUBLE_EQ(first, c.sides.first);
        EXPECT_DOUBLE_EQ(second, c.sides.second);
    }
    // Side by side the shares stand.
    const DockNodePtr row = split("r", DockAxis::horizontal, 0.2, leaf("K"), leaf("B"));
    EXPECT_EQ(DockSplitSizing::layout(*row->asSplit(), 706, lookup()).sides(706), std::make_pair(140.0, 560.0));
}

TEST_F(DockSplitSizingTest, MaximumSharedWidthLeavesRoomForTheNeighbours)
{
    metrics.insert(QStringLiteral("S"), {{10, 10}, &sharedWidth});
    const DockNodePtr tree = split("o", DockAxis::horizontal, 0.5, leaf("A"),
                                   split("i", DockAxis::vertical, 0.5, leaf("S"), leaf("B")));
    EXPECT_DOUBLE_EQ(DockSplitSizing::maximumSharedWidth(tree, QStringLiteral("S"), 1200, lookup()), 974);
    EXPECT_DOUBLE_EQ(DockSplitSizing::maximumSharedWidth(tree, QStringLiteral("S"), 100, lookup()), 32);
}

} // namespace
} // namespace tavrin
