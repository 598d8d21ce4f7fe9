/*
 * Checks the lower limit of 32 on a SharedPanelWidth, both at construction and on resize, and that
 * its callback and subscribers hear of real changes only.
 */
#include "app/modules/home/workbench/registry/shared_panel_width.h"

#include <gtest/gtest.h>

#include <QList>

#include <cmath>

namespace tavrin {
namespace {

TEST(SharedPanelWidth, StartsAtAFiniteWidthOfAtLeast32)
{
    const std::pair<double, double> cases[] = {{20, 32}, {std::nan(""), 32}, {INFINITY, 32}, {180, 180}, {32, 32}};
    for (const auto &[initial, expected] : cases)
        EXPECT_EQ(SharedPanelWidth(nullptr, initial).width(), expected) << initial;
}

TEST(SharedPanelWidth, ResizeTellsOnChangedThenListenersOfRealChangesOnly)
{
    QList<QString> heard;
    SharedPanelWidth width([&](double w) { heard.append(QStringLiteral("changed %1").arg(w)); }, 180);
    const Subscription listening = width.subscribe([&] { heard.append(QStringLiteral("listener")); });

    // The 10 is raised to 32, which differs from 180, so both are told. After that, 32 changes
    // nothing and the infinite and NaN widths are ignored, leaving 200 as the second change.
    width.resize(10);
    EXPECT_EQ(width.width(), 32);
    width.resize(32);
    width.resize(INFINITY);
    width.resize(std::nan(""));
    width.resize(200);
    EXPECT_EQ(width.width(), 200);
    EXPECT_EQ(heard, (QList<QString>{QStringLiteral("changed 32"), QStringLiteral("listener"),
                                     QStringLiteral("changed 200"), QStringLiteral("listener")}));
}

} // namespace
} // namespace tavrin
