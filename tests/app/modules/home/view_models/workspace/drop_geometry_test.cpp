#include "app/modules/home/view_models/workspace/drop_geometry.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct DropCase {
    QPointF pointer;
    DropZone zone;
    QRectF rect;
    bool targetsP2;
};

class DropGeometryTest : public ::testing::TestWithParam<DropCase> {
protected:
    DropGeometryTest() { rects.set(QStringLiteral("p2"), QRectF(100, 100, 400, 300)); }

    DropPreview at(const QPointF &point, const QList<QRectF> &floating = {}) const
    {
        return DropGeometry::previewFor(point, QStringLiteral("p1"), QSizeF(1200, 760), rects, visible, floating);
    }

    PanelRectMap rects;
    QSet<QString> visible{QStringLiteral("p1"), QStringLiteral("p2")};
};

TEST_P(DropGeometryTest, ZoneAndPreviewRectangle)
{
    const DropCase &c = GetParam();
    const DropPreview preview = at(c.pointer);
    EXPECT_EQ(preview.zone, c.zone);
    EXPECT_EQ(preview.rect, c.rect);
    EXPECT_EQ(preview.targetPanelId.has_value(), c.targetsP2);
    if (c.targetsP2) {
        EXPECT_EQ(*preview.targetPanelId, QStringLiteral("p2"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, DropGeometryTest,
    ::testing::Values(DropCase{{150, 250}, DropZone::left, {100, 100, 200, 300}, true},
                      DropCase{{300, 150}, DropZone::top, {100, 100, 400, 150}, true},
                      DropCase{{300, 250}, DropZone::center, {154, 154, 292, 192}, true},
                      DropCase{{450, 250}, DropZone::right, {300, 100, 200, 300}, true},
                      DropCase{{300, 380}, DropZone::bottom, {100, 250, 400, 150}, true},
                      // fx exactly 0.22 and 0.78 fall to the middle band.
                      DropCase{{188, 250}, DropZone::center, {154, 154, 292, 192}, true},
                      DropCase{{412, 250}, DropZone::center, {154, 154, 292, 192}, true},
                      DropCase{{1180, 700}, DropZone::rootRight, {900, 0, 300, 760}, false},
                      DropCase{{30, 600}, DropZone::rootLeft, {0, 0, 300, 760}, false},
                      DropCase{{700, 20}, DropZone::rootTop, {0, 0, 1200, 190}, false},
                      DropCase{{700, 740}, DropZone::rootBottom, {0, 570, 1200, 190}, false},
                      DropCase{{600, 600}, DropZone::floating, {390, 440, 420, 320}, false},
                      DropCase{{-10, 50}, DropZone::floating, {0, 0, 420, 320}, false},
                      DropCase{{1300, 900}, DropZone::floating, {780, 440, 420, 320}, false}));

TEST_F(DropGeometryTest, PanelsComeBeforeEdgesAndOnlyVisibleOthersAreTargets)
{
    rects.set(QStringLiteral("edge"), QRectF(0, 500, 200, 200));
    visible.insert(QStringLiteral("edge"));
    EXPECT_EQ(at({30, 600}).zone, DropZone::left);

    visible.remove(QStringLiteral("edge"));
    EXPECT_EQ(at({30, 600}).zone, DropZone::rootLeft);

    const PanelRectMap own = [] {
        PanelRectMap map;
        map.set(QStringLiteral("p1"), QRectF(100, 100, 400, 300));
        return map;
    }();
    const DropPreview overItself =
        DropGeometry::previewFor({300, 250}, QStringLiteral("p1"), QSizeF(1200, 760), own, visible);
    EXPECT_EQ(overItself.zone, DropZone::floating);
}

TEST_F(DropGeometryTest, OverAnotherFloatingWindowTheDropFloats)
{
    const DropPreview preview = at({300, 250}, {QRectF(250, 200, 300, 200)});
    EXPECT_EQ(preview.zone, DropZone::floating);
    EXPECT_EQ(preview.rect, QRectF(90, 90, 420, 320));
    EXPECT_FALSE(preview.targetPanelId);
}

} // namespace
} // namespace tavrin
