/*
 * Checks the small value types under the docking layout: ratio limits and names of an axis,
 * generated node ids, bounds, and floating windows copied with changes. They are plain values, so
 * the tests build them directly and compare the results without a window.
 */
#include "app/modules/home/workbench/layout/dock_axis.h"
#include "app/modules/home/workbench/layout/dock_bounds.h"
#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/floating_dock_window.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace tavrin {
namespace {

// Horizontal ratios stay within 0.08 and 0.92, vertical ones within 0.001 and 0.999. Values on or
// inside the limits come back unchanged, so exact comparison of doubles works here.
TEST(DockAxis, ClampRatioKeepsEachAxisInItsRange)
{
    struct Case {
        DockAxis axis;
        double value;
        double expected;
    };
    const Case cases[] = {
        {DockAxis::horizontal, 1.5, 0.92},  {DockAxis::horizontal, 0.05, 0.08},
        {DockAxis::horizontal, 1, 0.92},    {DockAxis::horizontal, 0.08, 0.08},
        {DockAxis::horizontal, 0.92, 0.92}, {DockAxis::horizontal, 0.5, 0.5},
        {DockAxis::vertical, 0, 0.001},     {DockAxis::vertical, 1, 0.999},
        {DockAxis::vertical, 0.0005, 0.001}, {DockAxis::vertical, 0.95, 0.95},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clampRatio(c.axis, c.value), c.expected) << dockAxisName(c.axis).toStdString() << " " << c.value;
}

// Parsing is case sensitive and yields nullopt for an unknown name. The text form carries the type
// as a prefix, unlike the plain name.
TEST(DockAxis, NamesAndTextForms)
{
    EXPECT_EQ(dockAxisFromName(QStringLiteral("vertical")), DockAxis::vertical);
    EXPECT_EQ(dockAxisFromName(QStringLiteral("Vertical")), std::nullopt);
    EXPECT_EQ(dockAxisText(DockAxis::horizontal), QStringLiteral("DockAxis.horizontal"));
}

TEST(DockNodeId, CallsInOneMicrosecondStillDiffer)
{
    static const QRegularExpression form(QStringLiteral("^dock-\\d+-\\d+$"));
    QSet<QString> seen;
    // A tight loop asks for many ids within the same clock tick, so time alone could not keep them
    // apart. The set drops repeats, so a size of 2000 means that no two were equal.
    for (int i = 0; i < 2000; ++i) {
        const QString id = createDockNodeId();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 2000);
}

TEST(DockBounds, EqualByValueAndNaNEqualsNothing)
{
    const DockBounds bounds{0.1, 0.2, 0.5, 0.4};
    EXPECT_EQ(bounds, (DockBounds{0.1, 0.2, 0.5, 0.4}));
    EXPECT_NE(bounds, (DockBounds{0.1, 0.2, 0.5, 0.41}));
    const DockBounds broken{0.1, std::nan(""), 0.5, 0.4};
    // NaN is unequal even to itself, so bounds holding one differ from themselves, and a check for
    // changes by comparison would report one each time.
    EXPECT_FALSE(broken == broken);
}

TEST(FloatingDockWindow, CopyWithChangesOnlyWhatIsGiven)
{
    // Differs from the window's own bounds, so the checks can tell which of the two a copy kept.
    const DockBounds restore{0.1, 0.1, 0.3, 0.3};
    const FloatingDockWindow window{QStringLiteral("chart"), 0.2, 0.2, 0.5, 0.4, false, restore};

    const FloatingDockWindow same = window.copyWith({});
    EXPECT_EQ(same.panelId, QStringLiteral("chart"));
    EXPECT_EQ(same.bounds(), window.bounds());
    EXPECT_FALSE(same.maximized);
    EXPECT_EQ(same.restoreBounds, restore);

    // Leaving restoreBounds out means keep it, so removing it needs a flag of its own. The flag
    // wins even when new bounds are given with it.
    const FloatingDockWindow cleared = window.copyWith({.restoreBounds = DockBounds{0, 0, 1, 1}, .clearRestoreBounds = true});
    EXPECT_FALSE(cleared.restoreBounds.has_value());

    // Maximising keeps the current place; restoring returns to it.
    const FloatingDockWindow maximized = window.copyWith({.maximized = true, .restoreBounds = window.bounds()});
    EXPECT_TRUE(maximized.maximized);
    EXPECT_EQ(maximized.restoreBounds, window.bounds());
    // The stored bounds are passed back as the new place and cleared in the same copy, so a
    // restored window keeps no stale place to return to.
    const FloatingDockWindow restored = maximized.copyWith(
        {.bounds = *maximized.restoreBounds, .maximized = false, .clearRestoreBounds = true});
    EXPECT_EQ(restored.bounds(), window.bounds());
    EXPECT_FALSE(restored.maximized);
    EXPECT_FALSE(restored.restoreBounds.has_value());
}

} // namespace
} // namespace tavrin
