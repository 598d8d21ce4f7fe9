#include "app/modules/home/workbench/optimization/view/optimization_surface_ink.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using Ink = std::vector<OptimizationSurfaceInkRow>;

// Each row of a picture on a dark ground gets the span from its first to
// its last pixel that is not the ground, however far into the row, and a
// pixel a level off the ground counts.
TEST(OptimizationSurfaceInk, EachRowSpansWhatIsNotGround)
{
    const QColor ground(0x0b, 0x11, 0x1b);
    struct Case {
        const char *name;
        int width;
        std::vector<int> inked;
        OptimizationSurfaceInkRow expected;
    };
    const std::vector<Case> cases = {
        {"bare", 200, {}, {}},
        {"first pixel", 200, {0}, {0, 1}},
        {"last pixel", 200, {199}, {199, 200}},
        {"across several runs of ground", 200, {70, 130}, {70, 131}},
        {"in the last run's short tail", 130, {129}, {129, 130}},
        {"one run, a narrow row", 5, {2}, {2, 3}},
        {"every pixel", 64, {0, 63}, {0, 64}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture(c.width, 2, QImage::Format_RGB32);
        picture.fill(ground);
        for (const int x : c.inked)
            picture.setPixel(x, 1, qRgb(0x0b, 0x11, 0x1c));
        const Ink ink = optimizationSurfaceInk(picture, ground);
        ASSERT_EQ(ink.size(), 2u);
        EXPECT_TRUE(ink[0].empty());
        EXPECT_EQ(ink[1], c.expected);
    }
}

// The part drawn again holds the ink of the picture shown and of the one
// that follows it, row strips at a time, in whole plot pixels at any
// device pixel ratio; where neither has ink nothing is drawn again.
TEST(OptimizationSurfaceInk, TheChangedPartHoldsTheInkOfBothPictures)
{
    struct Case {
        const char *name;
        Ink before;
        Ink after;
        qreal ratio;
        QRegion expected;
    };
    const auto rows = [](int count, OptimizationSurfaceInkRow row) { return Ink(size_t(count), row); };
    Ink lower = rows(16, {});
    lower[12] = {10, 20};
    Ink upper = rows(16, {});
    upper[1] = {30, 40};
    const std::vector<Case> cases = {
        {"both bare", rows(16, {}), rows(16, {}), 1, QRegion()},
        {"only the picture before: it is cleared", upper, rows(16, {}), 1, QRegion(30, 0, 10, 8)},
        {"only the one after", rows(16, {}), lower, 1, QRegion(10, 8, 10, 8)},
        {"both, in strips apart", upper, lower, 1, QRegion(30, 0, 10, 8) + QRegion(10, 8, 10, 8)},
        {"one strip spans both rows' ink", rows(8, {5, 6}), rows(8, {50, 60}), 1, QRegion(5, 0, 55, 8)},
        {"twice the pixels", upper, lower, 2, QRegion(15, 0, 5, 4) + QRegion(5, 4, 5, 4)},
        // Device pixels 3 to 7 of a ratio 1.5 lie in plot pixels 2 to 4.
        {"an uneven ratio rounds outwards", rows(8, {3, 7}), rows(8, {}), 1.5, QRegion(2, 0, 3, 6)},
        {"a shorter picture", rows(4, {1, 2}), rows(12, {}), 1, QRegion(1, 0, 1, 8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(optimizationSurfaceChangedPart(c.before, c.after, c.ratio), c.expected);
    }
}

} // namespace
} // namespace tavrin
