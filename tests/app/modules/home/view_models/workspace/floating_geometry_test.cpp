#include "app/modules/home/view_models/workspace/floating_geometry.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

const QSizeF kWorkspace(1200, 760);
const QSizeF kMinimum(220, 160);
const QSizeF kDefault(420, 320);

TEST(FloatingGeometryTest, DefaultPlaceIsAThirdAcrossAndAQuarterDown)
{
    const QRectF rect = FloatingGeometry::floatRect(kWorkspace, kMinimum, kDefault, std::nullopt, std::nullopt);
    EXPECT_EQ(rect, QRectF(396, 190, 420, 320));
    const DockBounds bounds = FloatingGeometry::normalize(rect, kWorkspace);
    EXPECT_DOUBLE_EQ(bounds.left, 0.33);
    EXPECT_DOUBLE_EQ(bounds.top, 0.25);
    EXPECT_DOUBLE_EQ(bounds.width, 0.35);
    EXPECT_NEAR(bounds.height, 0.4210526, 1e-7);

    FloatingDockWindow window{QStringLiteral("p"), bounds.left, bounds.top, bounds.width, bounds.height};
    EXPECT_EQ(FloatingGeometry::windowRect(window, kWorkspace, kMinimum), rect);
    window.maximized = true;
    EXPECT_EQ(FloatingGeometry::windowRect(window, kWorkspace, kMinimum), QRectF(0, 0, 1200, 760));
}

struct FloatCase {
    QSizeF workspace;
    QSizeF minimum;
    std::optional<QPointF> position;
    std::optional<QSizeF> size;
    QRectF expected;
};

class FloatRectTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatRectTest, SizeAndPlaceStayInsideTheWorkspace)
{
    const FloatCase &c = GetParam();
    EXPECT_EQ(FloatingGeometry::floatRect(c.workspace, c.minimum, kDefault, c.position, c.size), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatRectTest,
    ::testing::Values(
        // Narrower than the panel's minimum: as wide as the workspace, at x 0.
        FloatCase{{300, 760}, {400, 160}, std::nullopt, std::nullopt, {0, 190, 300, 320}},
        // A given size below the minimum grows to it.
        FloatCase{kWorkspace, kMinimum, QPointF(10, 10), QSizeF(100, 100), {10, 10, 220, 160}},
        // Past the far edges it is moved back inside.
        FloatCase{kWorkspace, kMinimum, QPointF(1100, 700), std::nullopt, {780, 440, 420, 320}},
        FloatCase{kWorkspace, kMinimum, QPointF(-50, -5), QSizeF(2000, 300), {0, 0, 1200, 300}}));

TEST(FloatingGeometryTest, ClampKeepsTheMinimumAndTheWorkspace)
{
    EXPECT_EQ(FloatingGeometry::clamp({-20, 700, 100, 100}, kWorkspace, kMinimum), QRectF(0, 600, 220, 160));
    EXPECT_EQ(FloatingGeometry::clamp({0, 0, 500, 500}, QSizeF(200, 100), kMinimum), QRectF(0, 0, 200, 100));
}

TEST(FloatingGeometryTest, MoveHangsTheWindowJustBelowThePointer)
{
    const QRectF moved = FloatingGeometry::movedTo({0, 0, 420, 320}, {600, 300}, kWorkspace, kMinimum);
    EXPECT_EQ(moved, QRectF(390, 282, 420, 320));
}

TEST(FloatingGeometryTest, ResizeGrowsFromTheTopLeftWithinLimits)
{
    const FloatingDockWindow window{QStringLiteral("p"), 0.5, 0.5, 0.35, 320.0 / 760, false, DockBounds{0, 0, 1, 1}};
    const FloatingDockWindow grown = FloatingGeometry::resized(window, {60, -400}, kWorkspace, kMinimum);
    EXPECT_DOUBLE_EQ(grown.left, 0.5);
    EXPECT_DOUBLE_EQ(grown.top, 0.5);
    EXPECT_DOUBLE_EQ(grown.width * 1200, 480);
    EXPECT_DOUBLE_EQ(grown.height * 760, 160);
    EXPECT_FALSE(grown.restoreBounds);
    // Wider than the workspace is cut to it; the far edge may pass it.
    EXPECT_DOUBLE_EQ(FloatingGeometry::resized(window, {5000, 0}, kWorkspace, kMinimum).width, 1.0);
}

} // namespace
} // namespace tavrin
