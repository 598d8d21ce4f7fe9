/*
 * Paints the wire layer straight into an image and checks it by reading pixels, without a window.
 * sceneOf fixes the size at 1400 by 760, with ratio 1 and an identity transform, so grid positions
 * are pixel positions. One test counts grid dots through dotsAlong, the other compares whole
 * images.
 */
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_wire_layer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

VisualWireLayerScene sceneOf(QHash<QString, VisualPoint> positions, QList<VisualStrategyEdge> edges, bool dark)
{
    return {.size = QSize(1400, 760),
            .ratio = 1,
            .transform = QTransform(),
            .dark = dark,
            .positions = std::move(positions),
            .edges = std::move(edges),
            .except = QString()};
}

// Dots along one row or column of pixels: runs that differ from the ground.
int dotsAlong(const QImage &image, bool row, int at)
{
    // Whatever colour (9, 9) has counts as ground, so that pixel must stay clear of dots.
    const QRgb ground = image.pixel(9, 9);
    const int length = row ? image.width() : image.height();
    int dots = 0;
    bool inDot = false;
    for (int i = 0; i < length; ++i) {
        const bool dot = (row ? image.pixel(i, at) : image.pixel(at, i)) != ground;
        // A dot several pixels wide counts once, at its first pixel: ground, dot, dot, ground adds
        // 1.
        dots += dot && !inDot ? 1 : 0;
        inDot = dot;
    }
    return dots;
}

TEST(VisualWireLayer, TheWholeCanvasHas78By43GridDotsFromItsTopLeftCorner)
{
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QImage image = paintVisualWireLayer(sceneOf({}, {}, dark));
        ASSERT_EQ(image.size(), QSize(1400, 760));
        EXPECT_NE(image.pixel(0, 0), image.pixel(9, 9)) << "a dot at the corner";
        // A step of 18 gives these counts: 77 * 18 = 1386 lies inside 1400 and 42 * 18 = 756
        // inside 760, plus the dot at 0.
        EXPECT_EQ(dotsAlong(image, true, 0), 78);
        EXPECT_EQ(dotsAlong(image, false, 0), 43);
        EXPECT_EQ(dotsAlong(image, true, 756), 78) << "the last row of dots";
        EXPECT_EQ(dotsAlong(image, true, 9), 0) << "between the rows";
    }
}

TEST(VisualWireLayer, AWireNamingARemovedNodeDrawsNothingAndLeavesTheOthers)
{
    const QHash<QString, VisualPoint> positions{{QStringLiteral("a"), {100, 100}}, {QStringLiteral("b"), {400, 300}}};
    const VisualStrategyEdge kept{QStringLiteral("a"), QStringLiteral("b")};
    const QImage alone = paintVisualWireLayer(sceneOf(positions, {kept}, true));
    EXPECT_NE(alone, paintVisualWireLayer(sceneOf(positions, {}, true))) << "the wire is drawn";
    // The strays stand before and after the kept wire, one missing its end and one its start.
    const QImage withStrays = paintVisualWireLayer(sceneOf(
        positions, {{QStringLiteral("a"), QStringLiteral("gone")}, kept, {QStringLiteral("gone"), QStringLiteral("b")}}, true));
    EXPECT_EQ(withStrays, alone);
}

} // namespace
} // namespace tavrin
