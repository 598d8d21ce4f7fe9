/*
 * Checks the painter that draws optimization results as a turned and tilted 3D surface with axes,
 * markers, a legend, a colour scale and a tooltip. Small sets are built over an x and y grid,
 * wrapped in painter inputs, and then either queried for geometry, drawn on a recording device
 * that keeps shapes and texts, or drawn into an image whose pixels are read. Geometry depends on
 * the canvas size: preparing, painting and hit testing set it, and projected positions hold for
 * the size used last. Further tests share one cache of meshes, markers and text measures between
 * painters and check when it is filled anew.
 */
#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"

#include "recording_paint_device.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::RecordedShape;
using test::RecordingPaintDevice;

// Passed as a height to the grid helper, NaN makes an untested point without metrics, whereas an
// infinity stays a tested point with an infinite return. As view inputs both stand for values the
// painter must replace.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A grid set over x and y whose tested points carry totalReturn = height(j,
// i); a height of none leaves the node out, NaN makes it untested.
std::shared_ptr<const OptimizationResults> gridOf(std::vector<double> xs, std::vector<double> ys,
                                                  const std::function<std::optional<double>(size_t, size_t)> &height)
{
    // Points are made row by row, x running fastest, so in a full grid of 4 columns node (j, i)
    // has index i * 4 + j. The id puts j first: column 2 of row 1 is "p2-1". Nodes left out shift
    // the indexes behind them, but not the ids.
    std::vector<OptimizationResultPoint> points;
    for (size_t i = 0; i < ys.size(); ++i) {
        for (size_t j = 0; j < xs.size(); ++j) {
            const std::optional<double> h = height(j, i);
            if (!h)
                continue;
            const QString id = u"p%1-%2"_s.arg(j).arg(i);
            if (std::isnan(*h))
                points.emplace_back(id, std::vector<std::pair<QString, double>>{{u"x"_s, xs[j]}, {u"y"_s, ys[i]}},
                                    std::vector<std::pair<OptimizationMetric, double>>{}, OptimizationPointStatus::untested);
            else
                points.emplace_back(id, std::vector<std::pair<QString, double>>{{u"x"_s, xs[j]}, {u"y"_s, ys[i]}},
                                    std::vector<std::pair<OptimizationMetric, double>>{{OptimizationMetric::totalReturn, *h}},
                                    OptimizationPointStatus::tested);
        }
    }
    // The axis values can be moved away at this point because the loops above have finished
    // reading them.
    return std::make_shared<const OptimizationResults>(OptimizationParameterAxis(u"x"_s, u"X 轴"_s, std::move(xs)),
                                                       OptimizationParameterAxis(u"y"_s, u"Y 轴"_s, std::move(ys)),
                                                       std::move(points));
}

// Rotation, elevation, zoom and the value range are not set, so tests that trace numbers rely on
// the defaults: a turn of -0.72, a tilt of 0.76 and a range taken from the data. The language is
// Chinese, which is why many expected texts are too. A null set is accepted for tests that use no
// points.
OptimizationSurfaceInputs inputsFor(std::shared_ptr<const OptimizationResults> results)
{
    OptimizationSurfaceInputs in;
    in.results = std::move(results);
    in.metric = OptimizationMetric::totalReturn;
    in.metricLabel = u"总收益率"_s;
    in.languageCode = u"zh"_s;
    return in;
}

// Painting also leaves the painter's geometry set for this size, so a test may ask for positions
// right after recording. The canvas ends when the function returns, while the returned pointer
// still keeps its device alive.
std::unique_ptr<RecordingPaintDevice> recorded(OptimizationSurfacePainter &painter, QSize size = {600, 400})
{
    auto device = std::make_unique<RecordingPaintDevice>(size);
    QPainter canvas(device.get());
    painter.paint(canvas, QSizeF(size));
    return device;
}

// The size is in logical units: at a ratio of 2, a size of 600 x 400 gives 1200 x 800 pixels, yet
// the painter is still told 600 x 400. The image format is a parameter because the way shapes are
// blended depends on it.
QImage pictureOf(OptimizationSurfacePainter &painter, QSize size = {600, 400},
                 QImage::Format format = QImage::Format_ARGB32_Premultiplied, double ratio = 1)
{
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    // 3780 dots per metre is about 96 dots per inch. Fixing it keeps fonts given in points at one
    // size wherever the tests run.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels. Starting from one opaque colour makes two pictures
    // comparable and gives translucent shapes a known ground.
    image.fill(0xFF09111B);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(size));
    return image;
}

// The tolerance applies to x and y separately and includes its own bound. A NaN coordinate
// compares false, so it never counts as near.
bool near(QPointF a, QPointF b, double tolerance = 1e-9)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Surface sub-quads: the filled polygons in the surface's alpha.
std::vector<RecordedShape> surfaceQuads(const RecordingPaintDevice &device)
{
    std::vector<RecordedShape> out;
    for (const RecordedShape &shape : device.shapesOf(RecordedShape::Kind::polygon)) {
        // Shading changes the colour channels from quad to quad but leaves the alpha as it was, so
        // the alpha can pick out the surface whatever its heights. The order of drawing is kept,
        // which the depth test further down relies on.
        if (shape.brush.color().alpha() == 247)
            out.push_back(shape);
    }
    return out;
}

// Picks the grid lines by their pen colour. One entry is one unbroken stroke, so a line
// interrupted by a gap shows up as two.
std::vector<RecordedShape> wireframe(const RecordingPaintDevice &device)
{
    std::vector<RecordedShape> out;
    for (const RecordedShape &shape : device.shapesOf(RecordedShape::Kind::polyline)) {
        if (shape.pen.color().rgba() == 0x4A8EC7F0)
            out.push_back(shape);
    }
    return out;
}

TEST(OptimizationSurfacePainter, GeometryOfTheInitialViewAndItsProjection)
{
    // The heights are 0, 1, 1 and 2, which gives the range of 0 to 2 checked below.
    OptimizationSurfacePainter painter(inputsFor(gridOf({1, 2}, {1, 2}, [](size_t j, size_t i) { return double(j + i); })));
    painter.prepare({600, 400});
    const OptimizationSurfaceGeometry &g = painter.geometry();
    EXPECT_NEAR(g.horizontalScale, 176.12, 1e-9);
    EXPECT_NEAR(g.depthScale, 68.8, 1e-9);
    EXPECT_NEAR(g.heightScale, 113.52, 1e-9);
    EXPECT_DOUBLE_EQ(g.centerX, 300);
    EXPECT_DOUBLE_EQ(g.baseY, 264);
    EXPECT_EQ(g.minimum, 0);
    EXPECT_EQ(g.maximum, 2);
    // The floor centre stays put whatever the turn and tilt.
    for (const auto &[rotation, elevation] : {std::pair{-0.72, 0.76}, std::pair{2.1, 0.4}, std::pair{-5.0, 1.15}}) {
        OptimizationSurfaceInputs in = painter.inputs();
        in.rotation = rotation;
        in.elevation = elevation;
        OptimizationSurfacePainter turned(in);
        turned.prepare({600, 400});
        EXPECT_TRUE(near(turned.project(0.5, 0.5, 0), {300, 264})) << rotation;
    }
    // A nearer floor corner lies lower and wider apart than a farther one.
    const QPointF nearCorner = painter.project(0, 1, 0);
    const QPointF farCorner = painter.project(1, 0, 0);
    EXPECT_GT(nearCorner.y(), farCorner.y());
    // Inputs beyond the view's bounds are held to them.
    OptimizationSurfaceInputs wild = painter.inputs();
    // A finite zoom that is too large is cut to 2.4. A tilt or turn that is not finite has no
    // nearest bound and falls back to its initial value, 0.76 or -0.72.
    wild.zoom = 1e300;
    wild.elevation = kNan;
    wild.rotation = kInf;
    OptimizationSurfacePainter held(wild);
    held.prepare({600, 400});
    EXPECT_NEAR(held.geometry().horizontalScale, 176.12 * 2.4, 1e-9);
    EXPECT_DOUBLE_EQ(held.geometry().cosElevation, std::cos(0.76));
    EXPECT_DOUBLE_EQ(held.geometry().sinRotation, std::sin(-0.72));
    // Degenerate sizes keep a unit of room.
    painter.prepare({40, 40});
    // 0.34 is the scale for a single unit of room, and the 176.12 at 600 x 400 is 518 times that.
    // Without the floor of one unit, a tiny canvas would give a zero or negative scale and a
    // mirrored plot.
    EXPECT_NEAR(painter.geometry().horizontalScale, 0.34, 1e-12);
}

TEST(OptimizationSurfacePainter, ValueRangesAndDegenerateData)
{
    // The values become the heights of a single row along x. The minimum and maximum are the
    // optional fixed range, and the probe is a value whose normalized height is then checked.
    struct Case {
        const char *name;
        std::vector<double> values;
        std::optional<double> minimum, maximum;
        double expectedMinimum, expectedMaximum, probe, expectedHeight;
    };
    // For the fixed range, 0 lies at (0 + 10) / 20 = 0.5. A probe beyond the range is held to it,
    // so 5 over 1..3 gives 1. With equal values the span is zero, and half height takes the place
    // of a division by it. A fixed range counts when both bounds are finite and differ; otherwise
    // the data's range is used.
    const std::vector<Case> cases = {
        {"equal values lie at half height", {10, 10}, {}, {}, 10, 10, 10, 0.5},
        {"no tested values take 0..1", {}, {}, {}, 0, 1, 0.25, 0.25},
        {"a fixed range replaces the data's", {1, 3}, -10, 10, -10, 10, 0, 0.5},
        {"an empty fixed range is ignored", {1, 3}, 5, 5, 1, 3, 2, 0.5},
        {"an infinite bound is ignored", {1, 3}, -kInf, 10, 1, 3, 5, 1},
        {"NaN and infinite values stay out", {2, kNan, kInf, 4}, {}, {}, 2, 4, 3, 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> xs;
        for (size_t k = 0; k < c.values.size(); ++k)
            xs.push_back(double(k));
        // The case without values ends up with an empty x axis and a set without points, so
        // preparing has to cope with both.
        OptimizationSurfaceInputs in = inputsFor(gridOf(xs, {0}, [&](size_t j, size_t) { return c.values[j]; }));
        in.minimumValue = c.minimum;
        in.maximumValue = c.maximum;
        OptimizationSurfacePainter painter(in);
        painter.prepare({600, 400});
        EXPECT_EQ(painter.geometry().minimum, c.expectedMinimum);
        EXPECT_EQ(painter.geometry().maximum, c.expectedMaximum);
        EXPECT_DOUBLE_EQ(painter.normalizeValue(c.probe), c.expectedHeight);
    }
}

TEST(OptimizationSurfacePainter, UnevenAxesTicksAndBrackets)
{
    const std::vector<double> uneven{1, 2, 4, 8};
    // Positions follow the values, not their index: (2 - 1) / (8 - 1) = 1/7. A value past the end
    // is held to 1, and an axis without a span, whether one value or equal ones, puts everything
    // in the middle.
    EXPECT_DOUBLE_EQ(OptimizationSurfacePainter::axisPosition(uneven, 2), 1.0 / 7);
    EXPECT_DOUBLE_EQ(OptimizationSurfacePainter::axisPosition(uneven, 100), 1);
    EXPECT_DOUBLE_EQ(OptimizationSurfacePainter::axisPosition({5}, 7), 0.5);
    EXPECT_DOUBLE_EQ(OptimizationSurfacePainter::axisPosition({3, 3}, 7), 0.5);
    // Half way through cell 1 is the value 3, between 2 and 4, and (3 - 1) / 7 = 2/7.
    EXPECT_DOUBLE_EQ(OptimizationSurfacePainter::axisCellPosition(uneven, 1, 0.5), 2.0 / 7);
    // The reverse step: half of the span from 1 to 8 is 4.5. It lies in the interval that starts
    // at index 2, an eighth of the way from 4 to 8.
    const auto [k, fraction] = OptimizationSurfacePainter::bracket(uneven, 0.5);
    EXPECT_EQ(k, size_t(2));
    EXPECT_DOUBLE_EQ(fraction, 0.125);
    // With no span there is nothing to divide by, so the first interval and a fraction of 0 are
    // returned.
    EXPECT_EQ(OptimizationSurfacePainter::bracket({2, 2, 2}, 0.5), (std::pair<size_t, double>{0, 0}));

    std::vector<double> twentySix;
    for (int j = 0; j < 26; ++j)
        twentySix.push_back(10 + 2 * j);
    // Five ticks at indexes 25k / 4, rounded: 0, 6.25, 12.5, 18.75 and 25 become 0, 6, 13, 19 and
    // 25, and the value at index 13 is 36.
    EXPECT_EQ(OptimizationSurfacePainter::axisTicks(twentySix), (std::vector<double>{10, 22, 36, 48, 60}));
    // (n - 1) k / 4 = 1.5 for six values: the half goes up.
    EXPECT_EQ(OptimizationSurfacePainter::axisTicks({0, 1, 2, 3, 4, 5}), (std::vector<double>{0, 1, 3, 4, 5}));
    // Axes with few values show each of them once, so no index is repeated by rounding.
    EXPECT_EQ(OptimizationSurfacePainter::axisTicks({1, 2, 4}), (std::vector<double>{1, 2, 4}));

    // A wireframe sample half way along interpolates 4 and 8 at 0.125.
    OptimizationSurfacePainter painter(inputsFor(gridOf(uneven, {0, 1}, [](size_t j, size_t) {
        return std::vector<double>{0, 10, 40, 80}[j];
    })));
    painter.prepare({600, 400});
    // A sample may be absent, and reading an empty optional is undefined, so its presence is
    // asserted first. The height then comes to 45 of 80, or 0.5625.
    ASSERT_TRUE(painter.sampleSurface(0.5, 0));
    EXPECT_DOUBLE_EQ(*painter.sampleSurface(0.5, 0), (40 + (80 - 40) * 0.125) / 80);
}

TEST(OptimizationSurfacePainter, RampAndShading)
{
    struct Case {
        double height;
        QRgb expected;
    };
    // Height 0.5 lies half way between stops 2 and 3, channels rounded
    // half away from zero.
    for (const Case &c : {Case{0, 0xFF1745C2}, Case{0.5, 0xFF00D4B9}, Case{1, 0xFFFF673E}, Case{1.7, 0xFFFF673E},
                          Case{-1, 0xFF1745C2}, Case{0.2, 0xFF087FE5}, Case{0.1, 0xFF1062D4}}) {
        // Height 0.1 shows the rounding: half way between 0x1745C2 and 0x087FE5, red is 15.5 and
        // becomes 16, and blue is 211.5 and becomes 212. Heights outside 0..1 take the colour of
        // the nearer end.
        EXPECT_EQ(OptimizationSurfacePainter::surfaceColor(c.height).rgba(), c.expected) << c.height;
    }
    // Each colour channel is multiplied and rounded, the alpha kept: 255, 1 and 3 at 0.5 give
    // 127.5, 0.5 and 1.5, which become 128, 1 and 2.
    EXPECT_EQ(OptimizationSurfacePainter::shadeColor(QColor::fromRgba(0x80FF0103), 0.5).rgba(), 0x80800102u);
    // 128 * 3 would overflow a channel, so the result is held to 255.
    EXPECT_EQ(OptimizationSurfacePainter::shadeColor(QColor::fromRgba(0xFF808080), 3).rgba(), 0xFFFFFFFFu);
}

TEST(OptimizationSurfacePainter, MetricTexts)
{
    struct Case {
        OptimizationMetric metric;
        double value;
        const char *text;
    };
    // The sign carries meaning. A return shows a plus even at zero, and a drawdown shows a minus
    // whichever sign it was stored with. Ratios have two decimals and no unit, a win rate has one.
    // 0.125 and 57.25 are exact in binary, so they really test that a half is rounded away from
    // zero.
    const Case cases[] = {
        {OptimizationMetric::sharpeRatio, 1.234, "1.23"},   {OptimizationMetric::sharpeRatio, -0.4, "-0.40"},
        {OptimizationMetric::sharpeRatio, 0.125, "0.13"},   {OptimizationMetric::totalReturn, 12.5, "+12.50%"},
        {OptimizationMetric::totalReturn, -3.2, "-3.20%"},  {OptimizationMetric::totalReturn, 0, "+0.00%"},
        {OptimizationMetric::maxDrawdown, 8.72, "-8.72%"},  {OptimizationMetric::maxDrawdown, -8.72, "-8.72%"},
        {OptimizationMetric::maxDrawdown, 0, "-0.00%"},     {OptimizationMetric::winRate, 57.25, "57.3%"},
        {OptimizationMetric::winRate, 57.34, "57.3%"},
    };
    for (const Case &c : cases) {
        // Formatting needs the metric alone, so there is no set here and the painter is not
        // prepared.
        OptimizationSurfaceInputs in = inputsFor(nullptr);
        in.metric = c.metric;
        EXPECT_EQ(OptimizationSurfacePainter(in).formatMetric(c.value), QString::fromUtf8(c.text)) << c.text;
    }
}

// The height axis is labelled at four heights where the plot has room for
// them, and only at its floor and top where the labels would overlap.
TEST(OptimizationSurfacePainter, AShortPlotLabelsOnlyTheFloorAndTheTopOfItsHeights)
{
    OptimizationSurfaceInputs in = inputsFor(gridOf({0, 1, 2}, {0, 1, 2}, [](size_t j, size_t i) { return double(j + i); }));
    OptimizationSurfacePainter painter(in);
    // The range is 0 to 4 and the labels divide it in thirds. Their texts come from the painter's
    // own formatting, so this test does not depend on how a metric is written.
    const QStringList heights{painter.formatMetric(0), painter.formatMetric(4.0 / 3), painter.formatMetric(8.0 / 3),
                              painter.formatMetric(4)};
    for (const auto &[size, expected] : {std::pair{QSize(600, 400), heights},
                                         std::pair{QSize(600, 70), QStringList{heights.front(), heights.back()}}}) {
        const QStringList drawn = recorded(painter, size)->texts();
        // Collecting in the order of the expected heights makes the comparison independent of the
        // order of drawing and ignores the other texts.
        QStringList shown;
        for (const QString &height : heights)
            if (drawn.contains(height))
                shown << height;
        EXPECT_EQ(shown, expected) << size.height();
    }
}

// An uneven axis, such as look-back windows that double, puts its second
// tick a few pixels from the floor's corner, where the floor's height
// label and the first tick stand: it gives way, and no two labels of the
// axes overlap.
TEST(OptimizationSurfacePainter, AnAxisTickGivesWayToTheLabelsBesideIt)
{
    // With eight values the ticks fall on indexes 0, 2, 4, 5 and 7, that is 1, 4, 16, 32 and 128.
    // The 4 sits at 3 / 127 of the axis, about 2 percent from its start, while the 16 sits at
    // about 12 percent.
    const std::vector<double> windows{1, 2, 4, 8, 16, 32, 64, 128};
    OptimizationSurfaceInputs in =
        inputsFor(gridOf({10, 20, 30}, windows, [](size_t j, size_t i) { return double(j) - double(i) / 3; }));
    for (const QSize size : {QSize(600, 400), QSize(800, 330)}) {
        OptimizationSurfacePainter painter(in);
        const auto device = recorded(painter, size);
        painter.prepare(QSizeF(size));
        // The floor's and the top's labels must come first, because they are read back below as
        // the entries 0 and 1. The list also acts as a filter: texts not in it, such as names and
        // the legend, take no part in the overlap check.
        QStringList labels{painter.formatMetric(painter.geometry().minimum), painter.formatMetric(painter.geometry().maximum)};
        for (const double v : OptimizationSurfacePainter::axisTicks(windows))
            labels << QString::number(v);
        for (const double v : {10, 20, 30})
            labels << QString::number(v);
        // The boxes and the texts grow together, so one index names both.
        std::vector<QRectF> boxes;
        QStringList drawn;
        for (const RecordedShape &text : device->shapesOf(RecordedShape::Kind::text)) {
            if (!labels.contains(text.text))
                continue;
            drawn << text.text;
            // Baseline to box: the 7 and 8 unit fonts reach about 7 above
            // it and 2 below.
            boxes.emplace_back(text.points[0].x(), text.points[0].y() - 7, text.bounds.width(), 9);
        }
        // Without this check the test would pass just as well if the crowded tick were drawn
        // somewhere else; it has to be gone, while its neighbours and both ends stay.
        EXPECT_FALSE(drawn.contains(u"4"_s)) << size.height();
        for (const QString &kept : {u"1"_s, u"16"_s, u"128"_s, labels[0], labels[1]})
            EXPECT_TRUE(drawn.contains(kept)) << kept.toStdString() << " at " << size.height();
        // Side by side, two labels keep two pixels between them.
        for (size_t a = 0; a < boxes.size(); ++a) {
            // Compares each pair once. A box is widened by 2 on both sides to demand the gap, and
            // trimmed by 1 above and below because its height is an estimate.
            for (size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].adjusted(-2, 1, 2, -1).intersects(boxes[b]))
                    << drawn[qsizetype(a)].toStdString() << " and " << drawn[qsizetype(b)].toStdString() << " at "
                    << size.height();
        }
    }
}

// A short, wide plot, as a replay's panel beside the chart, brings the
// floor's front edge and its ticks down to where the axes' names stand:
// a name moves below the ticks, and no two labels overlap.
TEST(OptimizationSurfacePainter, AnAxisNameMovesBelowTheFloorLabelsItWouldRunInto)
{
    std::vector<double> bars;
    for (int k = 0; k <= 82; ++k)
        bars.push_back(k);
    const std::vector<double> windows{1, 16, 32, 64, 128};
    // The grid helper fixes the axis names, so it is used for its points alone; the set made below
    // puts the same points under longer English names.
    const auto grid = gridOf(bars, windows, [](size_t j, size_t i) { return std::sin(double(j) / 9) - double(i) / 4; });
    // Names in one script: the recording keeps a text of two as two.
    const QString xName = u"Replayed Bars"_s;
    const QString yName = u"Look-back Limit (bars)"_s;
    OptimizationSurfaceInputs in = inputsFor(std::make_shared<const OptimizationResults>(
        OptimizationParameterAxis(u"x"_s, xName, bars), OptimizationParameterAxis(u"y"_s, yName, windows), grid->points()));
    in.languageCode = u"en"_s;
    // Says whether the name of the y axis is expected to leave its usual place at this size.
    struct Case {
        QSize size;
        bool nameMoves;
    };
    for (const Case &c : {Case{{600, 400}, false}, Case{{620, 125}, true}, Case{{900, 160}, false}, Case{{355, 120}, true}}) {
        OptimizationSurfacePainter painter(in);
        const auto device = recorded(painter, c.size);
        std::vector<QRectF> boxes;
        QStringList drawn;
        for (const RecordedShape &text : device->shapesOf(RecordedShape::Kind::text)) {
            // The metric's name and the legend do not stand on the floor, so they are kept out of
            // the overlap check. The texts are the English ones because the language was switched
            // above.
            if (text.text == u"Total Return"_s || text.text == u"Untested"_s || text.text == u"Invalid Combination"_s)
                continue;
            drawn << text.text;
            // Baseline to box: the 7 and 8 unit fonts reach about 7 above
            // it and 2 below.
            boxes.emplace_back(text.points[0].x(), text.points[0].y() - 7, text.bounds.width(), 9);
            if (text.text == yName) {
                EXPECT_EQ(text.points[0].y() > c.size.height() - 27 + 9, c.nameMoves) << c.size.height();
            }
        }
        for (const QString &name : {xName, yName})
            EXPECT_TRUE(drawn.contains(name)) << name.toStdString() << " at " << c.size.height();
        // The floor's front edge, which the window ticks label, runs
        // through none of them.
        painter.prepare(QSizeF(c.size));
        const QPointF from = painter.project(0, 0, 0);
        const QPointF to = painter.project(0, 1, 0);
        // Height of the edge at a given x, by straight interpolation. It divides by the horizontal
        // distance of the two ends, so the edge must not stand upright on the canvas.
        const auto edgeY = [&](double x) { return from.y() + (x - from.x()) * (to.y() - from.y()) / (to.x() - from.x()); };
        int ticks = 0;
        for (qsizetype k = 0; k < drawn.size(); ++k) {
            // The bar ticks are 0, 21, 41, 62 and 82, so none of them can be mistaken for a window
            // tick.
            if (!QStringList{u"1"_s, u"16"_s, u"32"_s, u"64"_s, u"128"_s}.contains(drawn[k]))
                continue;
            ++ticks;
            const QRectF &box = boxes[size_t(k)];
            // Only the stretch where the label and the edge share an x range matters. If there is
            // none, the edge ends before it reaches the label and cannot cross it.
            const double left = std::max(box.left(), std::min(from.x(), to.x()));
            const double right = std::min(box.right(), std::max(from.x(), to.x()));
            if (left >= right)
                continue;
            // The edge is straight, so its extremes over the stretch lie at the two ends. The
            // label must be wholly above the higher one or wholly below the lower one, with one
            // pixel allowed for the estimated box.
            const double highest = std::min(edgeY(left), edgeY(right));
            const double lowest = std::max(edgeY(left), edgeY(right));
            EXPECT_TRUE(box.bottom() <= highest + 1 || box.top() >= lowest - 1)
                << drawn[k].toStdString() << " at " << c.size.width() << " x " << c.size.height();
        }
        // Guards against an empty success: a painter that dropped its ticks would pass the
        // crossing check without this.
        EXPECT_GE(ticks, 3) << c.size.height();
        // Side by side, two labels keep two pixels between them.
        for (size_t a = 0; a < boxes.size(); ++a) {
            for (size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].adjusted(-2, 1, 2, -1).intersects(boxes[b]))
                    << drawn[qsizetype(a)].toStdString() << " and " << drawn[qsizetype(b)].toStdString() << " at "
                    << c.size.width() << " x " << c.size.height();
        }
    }
}

TEST(OptimizationSurfacePainter, CellsCountFarthestFirstAndTheWireframeLiftsOverGaps)
{
    std::vector<double> xs;
    for (int j = 0; j < 26; ++j)
        xs.push_back(j);
    {
        OptimizationSurfacePainter painter(
            inputsFor(gridOf(xs, {0, 1, 2}, [](size_t j, size_t i) { return std::sin(double(j)) + double(i); })));
        const auto device = recorded(painter);
        // 25 x 2 cells of four sub-quads; 51 lines across x, 5 along it.
        EXPECT_EQ(surfaceQuads(*device).size(), size_t(25 * 2 * 4));
        // The wireframe is sampled twice per cell, ends included: 25 * 2 + 1 = 51 positions along
        // x and 2 * 2 + 1 = 5 along y, with one unbroken line through each.
        EXPECT_EQ(wireframe(*device).size(), size_t(51 + 5));
    }
    {
        // One axis of a single value: no surface, no wireframe.
        OptimizationSurfacePainter painter(inputsFor(gridOf(xs, {0}, [](size_t j, size_t) { return double(j); })));
        const auto device = recorded(painter);
        EXPECT_TRUE(surfaceQuads(*device).empty());
        EXPECT_TRUE(wireframe(*device).empty());
    }

    // A 5 x 5 grid whose middle node is untested: its four cells are left
    // out and no wireframe sample that needs it is drawn; the lines across
    // the hole lift the pen and go on behind it.
    const auto holed = gridOf({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, [](size_t j, size_t i) -> std::optional<double> {
        // NaN keeps the node in the set as an untested point, unlike an empty optional, which
        // would leave it out.
        return j == 2 && i == 2 ? kNan : double(j * i);
    });
    OptimizationSurfacePainter painter(inputsFor(holed));
    const auto device = recorded(painter);
    const std::vector<RecordedShape> quads = surfaceQuads(*device);
    // Of the 4 x 4 cells, the four that have the middle node as a corner go, which leaves 12 cells
    // of four quads.
    EXPECT_EQ(quads.size(), size_t((16 - 4) * 4));
    painter.prepare({600, 400});
    size_t drawnSamples = 0;
    for (const RecordedShape &line : wireframe(*device))
        drawnSamples += size_t(line.points.size());
    size_t missing = 0;
    // Walks the same 9 x 9 positions that the wireframe samples. For a position without a height,
    // no line may touch the floor beneath it, which is where it would land if the missing height
    // were taken as 0.
    for (int b = 0; b <= 8; ++b) {
        for (int a = 0; a <= 8; ++a) {
            if (painter.sampleSurface(a / 8.0, b / 8.0))
                continue;
            ++missing;
            for (const RecordedShape &line : wireframe(*device)) {
                for (const QPointF &p : line.points)
                    EXPECT_FALSE(near(p, painter.project(a / 8.0, b / 8.0, 0), 1e-6)) << a << "," << b;
            }
        }
    }
    // A sample needs the four corners of its cell even when it lies exactly on a node. Along each
    // axis four of the nine positions belong to the two cells beside the hole, hence 4 * 4 = 16
    // and not just the nine around the middle.
    EXPECT_EQ(missing, size_t(16));
    // The remaining 65 samples are each used twice, by a line across x and by one along it, which
    // makes 130 points.
    EXPECT_EQ(drawnSamples, size_t(2 * (81 - 16)));
    // Nine lines run each way. Four of them in each direction meet the hole and break into two
    // strokes, adding 8 to the 18.
    EXPECT_EQ(wireframe(*device).size(), size_t(9 + 9 + 8));

    // Cells come farthest first, ties in row order: the shared corner of a
    // cell's first sub-quad is the cell's centre.
    struct Cell {
        size_t j, i;
        double depth;
    };
    std::vector<Cell> cells;
    const double r = painter.inputs().rotation;
    for (size_t i = 0; i < 4; ++i) {
        for (size_t j = 0; j < 4; ++j) {
            // The cells around the untested node were not drawn, so they must not take a place in
            // the expected order.
            if ((j == 1 || j == 2) && (i == 1 || i == 2))
                continue;
            // The depth of the cell's centre, measured from the middle of the floor, with larger
            // values nearer to the viewer. The tilt plays no part in the order.
            cells.push_back({j, i, ((j + 0.5) / 4 - 0.5) * std::sin(r) + ((i + 0.5) / 4 - 0.5) * std::cos(r)});
        }
    }
    // The sort has to be stable: cells of equal depth keep the row order in which they were added,
    // and that is part of what is checked.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) { return a.depth < b.depth; });
    // Both the order and the reads at 4 * n below depend on the counts matching, so a mismatch
    // stops the test here.
    ASSERT_EQ(cells.size() * 4, quads.size());
    for (size_t n = 0; n < cells.size(); ++n) {
        const auto h = [&](size_t j, size_t i) { return painter.normalizeValue(double(j * i)); };
        const Cell &c = cells[n];
        // The surface's height at a cell's centre is the mean of its four corners. The normalized
        // heights are averaged, since those are what the projection takes.
        const double centre = (h(c.j, c.i) + h(c.j + 1, c.i) + h(c.j + 1, c.i + 1) + h(c.j, c.i + 1)) / 4;
        EXPECT_TRUE(near(quads[4 * n].points[2], painter.project((c.j + 0.5) / 4, (c.i + 0.5) / 4, centre), 1e-6)) << n;
    }
}

// A view's pictures keep one mesh while only the turn, tilt or zoom
// changes, and make a new one for another set, metric or range; a picture
// from a kept mesh is the picture made afresh.
TEST(OptimizationSurfacePainter, PicturesOfOneViewShareTheirMeshUntilTheSetMetricOrRangeChanges)
{
    const auto results = gridOf({0, 1, 2, 3}, {0, 1, 2, 3, 4}, [](size_t j, size_t i) { return std::sin(double(j * i)); });
    auto cache = std::make_shared<OptimizationSurfaceMeshCache>();
    int made = 0;
    // Stands in for the real mesh builder and counts its calls. The empty mesh is enough, because
    // the cache is judged by when it asks for one.
    const auto make = [&made] {
        ++made;
        return std::make_shared<const OptimizationSurfaceMesh>();
    };
    // The key is the set, the metric and the lower and upper bound of the range. The turn, tilt
    // and zoom are not part of it, so changing them keeps the mesh.
    const OptimizationSurfaceMeshCache::Key key{results, OptimizationMetric::totalReturn, 0, 1};
    const auto first = cache->meshFor(key, make);
    EXPECT_EQ(cache->meshFor(key, make), first);
    EXPECT_EQ(made, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Up to the third, each key differs from the one before it in one part: the metric, the upper
    // bound, then the set. The last has a NaN bound, and NaN is unequal to itself under ==, so a
    // plain comparison would build a mesh again at every picture.
    for (const OptimizationSurfaceMeshCache::Key &other :
         {OptimizationSurfaceMeshCache::Key{results, OptimizationMetric::sharpeRatio, 0, 1},
          OptimizationSurfaceMeshCache::Key{results, OptimizationMetric::sharpeRatio, 0, 2},
          OptimizationSurfaceMeshCache::Key{gridOf({0, 1}, {0, 1}, [](size_t, size_t) { return 1.0; }),
                                            OptimizationMetric::sharpeRatio, 0, 2},
          OptimizationSurfaceMeshCache::Key{results, OptimizationMetric::totalReturn, nan, 1}}) {
        const int before = made;
        cache->meshFor(other, make);
        EXPECT_EQ(made, before + 1);
        // The second request with the same key must be answered from the cache, so the count stays
        // where the first one left it.
        cache->meshFor(other, make);
        EXPECT_EQ(made, before + 1);
    }

    auto kept = std::make_shared<OptimizationSurfaceMeshCache>();
    OptimizationSurfaceInputs in = inputsFor(results);
    // The first turn fills the shared cache and the next two draw from it. The painter without the
    // cache gives the picture to compare with, pixel by pixel.
    for (const double rotation : {-0.72, 0.4, 2.1}) {
        in.rotation = rotation;
        OptimizationSurfacePainter fresh(in);
        OptimizationSurfacePainter sharing(in);
        sharing.setMeshCache(kept);
        EXPECT_EQ(pictureOf(sharing), pictureOf(fresh)) << rotation;
    }
    // The range is part of the key, so the mesh kept from the three turns no longer fits and must
    // not be reused here.
    in.maximumValue = 5;
    in.minimumValue = -5;
    OptimizationSurfacePainter fresh(in);
    OptimizationSurfacePainter sharing(in);
    sharing.setMeshCache(kept);
    EXPECT_EQ(pictureOf(sharing), pictureOf(fresh));

    // A hit test keeps the markers it places, and never waits for a mesh.
    auto hits = std::make_shared<OptimizationSurfaceMeshCache>();
    OptimizationSurfacePainter pointer(in);
    pointer.setMeshCache(hits);
    pointer.prepare({600, 400});
    const QPointF corner = pointer.pointPosition(results->points().front());
    EXPECT_EQ(pointer.findPointAt(corner, {600, 400}), &results->points().front());
    // Must equal the key the painter forms itself, with the fixed range of -5 to 5. With any other
    // key the maker below would run and the count would say nothing about the hit test.
    const OptimizationSurfaceMeshCache::Key hitKey{results, in.metric, -5, 5};
    int placed = 0;
    // Asking for the markers shows whether the hit test stored them: the maker runs only when
    // nothing is kept under the key, so a count of 0 means they were there.
    hits->markersFor(hitKey, [&placed] {
        ++placed;
        return std::make_shared<const OptimizationSurfaceMarkers>();
    });
    EXPECT_EQ(placed, 0);
    const int meshesBefore = made;
    // The opposite check for the mesh. The maker does run, so the hit test did not build or store
    // one.
    hits->meshFor(hitKey, make);
    EXPECT_EQ(made, meshesBefore + 1);
}

// A view's pictures share the measures and line breaks of their texts: a
// turn measures nothing again, and each picture shows what a painter of
// its own would, in its language and cut to the room its canvas leaves.
TEST(OptimizationSurfacePainter, PicturesOfOneViewMeasureEachTextOnce)
{
    const auto shared = std::make_shared<OptimizationSurfaceMeshCache>();
    OptimizationSurfaceInputs base = inputsFor(gridOf({0, 1, 2}, {0, 1, 2}, [](size_t j, size_t i) { return double(j * i); }));
    base.metricLabel = u"A metric label far too long for a narrow plot"_s;
    base.selectedPointId = u"p1-1"_s;
    struct Case {
        const char *what;
        std::function<void(OptimizationSurfaceInputs &)> change;
        QSize size;
        bool measuresAgain;
        bool labelCut;
    };
    // The order of the cases matters, since one cache serves them all and each is compared with
    // the state the previous one left. A turn asks for texts already measured, whereas another
    // language, or a narrower canvas that cuts and wraps differently, asks for new ones.
    const std::vector<Case> cases = {
        {"first", [](auto &) {}, {600, 400}, true, false},
        {"turned", [](auto &in) { in.rotation += 0.3; }, {600, 400}, false, false},
        {"in English", [](auto &in) { in.languageCode = u"en"_s; }, {600, 400}, true, false},
        // The tooltip's lines wrap within less room.
        {"narrow", [](auto &) {}, {120, 300}, true, true},
        {"narrow, turned", [](auto &in) { in.rotation += 0.3; }, {120, 300}, false, true},
        {"narrow, in English", [](auto &in) { in.languageCode = u"en"_s; }, {120, 300}, true, true},
    };
    size_t measured = 0;
    for (const Case &c : cases) {
        OptimizationSurfaceInputs in = base;
        c.change(in);
        OptimizationSurfacePainter own(in);
        OptimizationSurfacePainter sharing(in);
        sharing.setMeshCache(shared);
        const QStringList texts = recorded(sharing, c.size)->texts();
        // The painter without the shared cache is the reference, so a measure wrongly reused from
        // another language or width would show up as a different text.
        EXPECT_EQ(texts, recorded(own, c.size)->texts()) << c.what;
        EXPECT_EQ(texts.contains(base.metricLabel), !c.labelCut) << c.what;
        const auto cut = [](const QString &t) { return t.startsWith(u"A metric"_s) && t.endsWith(u'…'); };
        EXPECT_EQ(std::any_of(texts.begin(), texts.end(), cut), c.labelCut) << c.what;
        // The number of stored texts serves as the sign of new measuring: if it has grown since
        // the last case, something was measured that was not yet known.
        EXPECT_EQ(shared->texts().size() > measured, c.measuresAgain) << c.what;
        measured = shared->texts().size();
    }
}

TEST(OptimizationSurfacePainter, ANearPeakCoversWhatLiesBehindIt)
{
    // A tall peak at a node near the viewer (x first, y last at the initial
    // turn) over a flat ground.
    const auto peak = gridOf({0, 1, 2, 3}, {0, 1, 2, 3}, [](size_t j, size_t i) { return j == 1 && i == 2 ? 10.0 : 0.0; });
    OptimizationSurfacePainter painter(inputsFor(peak));
    const QImage image = pictureOf(painter);
    painter.prepare({600, 400});
    // The sub-quad that touches the apex on its near side, at its centre.
    const double ax = 1.0 / 3;
    const double ay = 2.0 / 3;
    const double sinR = std::sin(painter.inputs().rotation);
    const double cosR = std::cos(painter.inputs().rotation);
    double bestDepth = -1e9;
    QPointF probe;
    double meanHeight = 0;
    // Tries the four sub-quads that meet at the apex. A cell is 1/3 wide and a sub-quad 1/6, so a
    // sub-quad's centre lies 1/12 from the apex in each direction. The one with the greatest depth
    // value faces the viewer.
    for (const auto &[dx, dy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}}) {
        const double cx = ax + dx / 12.0;
        const double cy = ay + dy / 12.0;
        const double depth = (cx - 0.5) * sinR + (cy - 0.5) * cosR;
        if (depth > bestDepth) {
            bestDepth = depth;
            // Its corners: the apex (1), two edge middles (0.5) and a cell
            // centre (0.25).
            meanHeight = (1 + 0.5 + 0.5 + 0.25) / 4;
            probe = painter.project(cx, cy, meanHeight);
        }
    }
    // The surface is drawn farthest first, so what is left at this pixel shows whether the near
    // side was painted over the ground behind it.
    const QColor seen = image.pixelColor(probe.toPoint());
    // Shaded by the light, the top is its height's ramp colour darkened by
    // the shading's range, nearly opaque over what lies behind; the flat
    // ground's colour, shaded any way, is not what shows there.
    const auto shadeDistance = [&seen](const QColor &ramp) {
        // Shading multiplies a ramp colour by one factor. The dot product over the squared length
        // gives the factor that fits the seen colour best; it is held to 0.45..1, and the result
        // is the largest channel difference that remains. A small result means the pixel can be
        // that ramp colour under some light.
        const double dot = seen.red() * ramp.red() + seen.green() * ramp.green() + seen.blue() * ramp.blue();
        const double norm = ramp.red() * ramp.red() + ramp.green() * ramp.green() + ramp.blue() * ramp.blue();
        const double k = std::clamp(dot / norm, 0.45, 1.0);
        return std::max({std::abs(seen.red() - k * ramp.red()), std::abs(seen.green() - k * ramp.green()),
                         std::abs(seen.blue() - k * ramp.blue())});
    };
    // The mean height is 2.25 / 4 = 0.5625. The pixel has to fit that height's colour and clearly
    // miss the ground's, so a blend of the two would not pass for the peak.
    EXPECT_LE(shadeDistance(OptimizationSurfacePainter::surfaceColor(meanHeight)), 10.0) << seen.name().toStdString();
    EXPECT_GT(shadeDistance(OptimizationSurfacePainter::surfaceColor(0)), 30.0) << seen.name().toStdString();
}

// The surface blends its shapes into the pixels of an opaque or
// premultiplied image itself; on any other image the painter paints them
// all. The two pictures look the same from every side, near and far, on
// a finer device, and over a set with peaks, a hole and a selection.
TEST(OptimizationSurfacePainter, APictureBlendedStraightIntoItsPixelsLooksAsThePaintersOwn)
{
    std::vector<double> axis;
    for (int k = 0; k < 24; ++k)
        axis.push_back(k);
    const auto terrain = gridOf(axis, axis, [](size_t j, size_t i) -> std::optional<double> {
        // Leaves out a block of 2 x 3 nodes, so the comparison includes the edges of a gap as well
        // as smooth slopes.
        if (j >= 9 && j <= 10 && i >= 14 && i <= 16)
            return std::nullopt;
        const double u = double(j) / 23;
        const double w = double(i) / 23;
        return 20 * std::exp(-8 * ((u - 0.3) * (u - 0.3) + (w - 0.4) * (w - 0.4))) + std::sin(double(j) * 0.7) * 3;
    });
    struct View {
        const char *name;
        double rotation;
        double elevation;
        double zoom;
        QSize size;
        double ratio;
    };
    const std::vector<View> views{
        {"initial", -0.72, 0.76, 1, {600, 400}, 1},
        {"turned and low", 1.9, 0.35, 1, {600, 400}, 1},
        {"from behind, steep", 3.6, 1.3, 1, {600, 400}, 1},
        {"zoomed past the edges", -0.2, 0.9, 2.4, {600, 400}, 1},
        {"large", 0.6, 0.6, 1.2, {1920, 1080}, 1},
        {"twice as fine", -1.4, 0.7, 1, {600, 400}, 2},
    };
    for (const View &view : views) {
        OptimizationSurfaceInputs inputs = inputsFor(terrain);
        inputs.rotation = view.rotation;
        inputs.elevation = view.elevation;
        inputs.zoom = view.zoom;
        inputs.selectedPointId = u"p5-9"_s;
        OptimizationSurfacePainter blended(inputs);
        OptimizationSurfacePainter painters(inputs);
        // RGB32 is opaque and takes the direct way into the pixels, while ARGB32 with plain alpha
        // is painted by QPainter. The second is converted afterwards so that both can be read in
        // one layout.
        const QImage mine = pictureOf(blended, view.size, QImage::Format_RGB32, view.ratio);
        const QImage theirs =
            pictureOf(painters, view.size, QImage::Format_ARGB32, view.ratio).convertToFormat(QImage::Format_RGB32);
        qint64 total = 0;
        int visible = 0;
        int largest = 0;
        for (int y = 0; y < mine.height(); ++y) {
            // Reading a scan line as QRgb needs 32 bits per pixel, which both images have after
            // the conversion.
            const auto *a = reinterpret_cast<const QRgb *>(mine.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(theirs.constScanLine(y));
            for (int x = 0; x < mine.width(); ++x) {
                // The gap of a pixel is its worst channel, so a shift in hue counts as much as one
                // in brightness.
                const int gap = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                          std::abs(qBlue(a[x]) - qBlue(b[x]))});
                total += gap;
                visible += gap > 24;
                largest = std::max(largest, gap);
            }
        }
        // The product is taken in 64 bits. The limit below scales with it: a 600 x 400 picture may
        // have fewer than 24 pixels that are visibly apart, a 1920 x 1080 one fewer than 207.
        const qint64 pixels = qint64(mine.width()) * mine.height();
        // The straight and the premultiplied image round a blend apart by
        // a level here and there, and a faint line's or an edge's pixels
        // part their shares a level or two apart; beyond that only an
        // edge's pixel falls to the neighbouring shape now and then, never
        // a seam or a patch.
        EXPECT_LT(double(total) / double(pixels), 0.5) << view.name;
        EXPECT_LT(visible, pixels / 10000) << view.name << ": " << visible << ", up to " << largest;
    }
}

TEST(OptimizationSurfacePainter, AHoleShowsTheFloor)
{
    // All heights equal: the surface floats at half height. Node (1, 1) of
    // a 4 x 4 grid missing leaves its four cells open.
    const auto holed = gridOf({0, 1, 2, 3}, {0, 1, 2, 3}, [](size_t j, size_t i) -> std::optional<double> {
        if (j == 1 && i == 1)
            return std::nullopt;
        return 5.0;
    });
    OptimizationSurfacePainter painter(inputsFor(holed));
    const QImage image = pictureOf(painter);
    painter.prepare({600, 400});
    // Projects the missing node at half height, where the surface would cover it. What shows
    // instead must be the dark ground behind.
    const QColor hole = image.pixelColor(painter.project(1.0 / 3, 1.0 / 3, 0.5).toPoint());
    // The centre of cell (2, 2), which does not touch the missing node and is therefore filled.
    const QColor surface = image.pixelColor(painter.project(2.5 / 3, 2.5 / 3, 0.5).toPoint());
    // The ramp's colour at height 0.5 has a green of 212, and even shaded it stays well above the
    // dark floor, so green separates the two.
    EXPECT_LT(hole.green(), 90) << hole.name().toStdString();
    EXPECT_GT(surface.green(), 150) << surface.name().toStdString();
}

TEST(OptimizationSurfacePainter, MarkersLegendScaleAndTooltipSitWhereTheGeometrySays)
{
    // One point for each way a marker is drawn: selected, hovered, tested without the shown
    // metric, invalid with a reason, and untested. The last lies between the axis values, so
    // markers do not need a grid node.
    std::vector<OptimizationResultPoint> points{
        {u"a"_s, {{u"x"_s, 1}, {u"y"_s, 1}}, {{OptimizationMetric::totalReturn, 5}}, OptimizationPointStatus::tested},
        {u"b"_s, {{u"x"_s, 2}, {u"y"_s, 1}}, {{OptimizationMetric::totalReturn, 9}}, OptimizationPointStatus::tested},
        {u"c"_s, {{u"x"_s, 1}, {u"y"_s, 2}}, {{OptimizationMetric::maxDrawdown, 3}}, OptimizationPointStatus::tested},
        {u"d"_s, {{u"x"_s, 2}, {u"y"_s, 2}}, {}, OptimizationPointStatus::invalid, u"止损大于止盈"_s},
        {u"e"_s, {{u"x"_s, 1.5}, {u"y"_s, 1.5}}, {}, OptimizationPointStatus::untested}};
    const auto results = std::make_shared<const OptimizationResults>(
        OptimizationParameterAxis(u"x"_s, u"X 轴"_s, {1, 2}), OptimizationParameterAxis(u"y"_s, u"Y 轴"_s, {1, 2}),
        std::move(points));
    OptimizationSurfaceInputs in = inputsFor(results);
    in.selectedPointId = u"a"_s;
    in.hoveredPointId = u"b"_s;
    OptimizationSurfacePainter painter(in);
    const auto device = recorded(painter);
    const std::vector<RecordedShape> ellipses = device->shapesOf(RecordedShape::Kind::ellipse);
    // Counts the circles with this centre, radius and colour. A ring has no fill, so its pen
    // colour is compared; a filled circle is judged by its brush. Expecting exactly 1 also catches
    // a marker that is drawn twice.
    const auto ellipseAt = [&](QPointF centre, double radius, QRgb colour) {
        return std::count_if(ellipses.begin(), ellipses.end(), [&](const RecordedShape &e) {
            const QColor seen = e.brush.style() == Qt::NoBrush ? e.pen.color() : e.brush.color();
            return near(e.bounds.center(), centre, 1e-6) && std::abs(e.bounds.width() / 2 - radius) < 1e-9 &&
                   seen.rgba() == colour;
        });
    };
    const auto &p = results->points();
    // Selected: halo 6 and core 3.5; hovered: 5 and 2.7; the rest rings on
    // the floor: amber for a missing metric or untested, red for invalid.
    EXPECT_EQ(ellipseAt(painter.pointPosition(p[0]), 6, 0x3814A9FF), 1);
    EXPECT_EQ(ellipseAt(painter.pointPosition(p[0]), 3.5, 0xFF14A9FF), 1);
    EXPECT_EQ(ellipseAt(painter.pointPosition(p[1]), 5, 0x3814A9FF), 1);
    EXPECT_EQ(ellipseAt(painter.pointPosition(p[1]), 2.7, 0xFF14A9FF), 1);
    // The second argument asks for the point's place on the floor, because a point without a value
    // of the shown metric has no height.
    EXPECT_EQ(ellipseAt(painter.pointPosition(p[2], true), 2.5, 0xFFFFC857), 1);
    EXPECT_EQ(ellipseAt(painter.pointPosition(p[3], true), 2.5, 0xFFFF5963), 1);
    EXPECT_EQ(ellipseAt(painter.pointPosition(p[4], true), 2.5, 0xFFFFC857), 1);

    // The tooltip is the hovered point's, on a card right of its marker.
    EXPECT_EQ(painter.tooltipSubject(), &p[1]);
    EXPECT_EQ(painter.tooltipLines(p[1]), (QStringList{u"x: 2"_s, u"y: 1"_s, u"总收益率: +9.00%"_s}));
    // The card's size follows from text widths, so it needs a canvas. A recording device of the
    // same size measures as the first one did, which lets the card be compared exactly with the
    // recorded path.
    RecordingPaintDevice measure({600, 400});
    QPainter canvas(&measure);
    const QRectF card = painter.tooltipCard(canvas, p[1]);
    EXPECT_DOUBLE_EQ(card.left(), painter.pointPosition(p[1]).x() + 10);
    EXPECT_DOUBLE_EQ(card.center().y(), painter.pointPosition(p[1]).y());
    const std::vector<RecordedShape> paths = device->shapesOf(RecordedShape::Kind::path);
    EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [&](const RecordedShape &s) {
        return s.brush.style() == Qt::LinearGradientPattern && s.bounds == card;
    }));
    // Text items split where the script changes: look in their sequence.
    const QString texts = device->texts().join(QString());
    for (const QString &shown : {u"已测试参数组合"_s, u"x: 2"_s, u"总收益率: +9.00%"_s, u"未测试"_s, u"无效组合"_s,
                                 u"总收益率"_s, u"+9.00%"_s, u"+5.00%"_s, u"X 轴"_s})
        EXPECT_TRUE(texts.contains(shown)) << shown.toStdString() << " in " << texts.toStdString();

    // The colour scale needs 170 of width.
    for (const auto &[width, shown] : {std::pair{169, false}, std::pair{170, true}}) {
        // The bar is recognised by its gradient fill and by its left edge 14 from the right side,
        // which tells it apart from the tooltip card's gradient.
        OptimizationSurfacePainter narrow(in);
        const auto at = recorded(narrow, {width, 300});
        const std::vector<RecordedShape> bars = at->shapesOf(RecordedShape::Kind::path);
        const bool found = std::any_of(bars.begin(), bars.end(), [&](const RecordedShape &s) {
            return s.brush.style() == Qt::LinearGradientPattern && std::abs(s.bounds.left() - (width - 14)) < 1e-9;
        });
        EXPECT_EQ(found, shown) << width;
    }
    // Below 30 nothing at all.
    OptimizationSurfacePainter tiny(in);
    EXPECT_TRUE(recorded(tiny, {29, 300})->shapes().empty());
}

TEST(OptimizationSurfacePainter, TooltipLinesAndTitles)
{
    // The points cover the sources of a tooltip line: a value with a note, a missing y, a reason
    // of its own, no reason, and a metric other than the one shown.
    std::vector<OptimizationResultPoint> points{
        {u"measured"_s, {{u"x"_s, 12.5}, {u"y"_s, 4}}, {{OptimizationMetric::maxDrawdown, 8.72}}, OptimizationPointStatus::tested,
         u"统计区间：第 1–4 根"_s},
        {u"invalid"_s, {{u"x"_s, 2}}, {}, OptimizationPointStatus::invalid},
        {u"reasoned"_s, {{u"x"_s, 2}, {u"y"_s, 4}}, {}, OptimizationPointStatus::invalid, u"快线须短于慢线"_s},
        {u"untested"_s, {{u"x"_s, 2}, {u"y"_s, 4}}, {}, OptimizationPointStatus::untested},
        {u"other-metric"_s, {{u"x"_s, 2}, {u"y"_s, 4}}, {{OptimizationMetric::winRate, 50}}, OptimizationPointStatus::tested,
         u"只有胜率"_s}};
    const auto results = std::make_shared<const OptimizationResults>(
        OptimizationParameterAxis(u"x"_s, u"回放根数"_s, {2, 12.5}, {{2.0, u"两根"_s}}),
        OptimizationParameterAxis(u"y"_s, u"回看上限（根）"_s, {4}), std::move(points));
    struct Case {
        const char *id;
        bool interval;
        const char *title;
        QStringList lines;
    };
    // Outside interval mode the lines use the keys x and y, in it the axis names. A label given
    // for a value replaces its number, and a missing y is written as 0. An invalid point without a
    // reason gets a general text. The note of a measured point appears in interval mode, or when
    // the shown metric is missing.
    const std::vector<Case> cases = {
        {"measured", false, "已测试参数组合", {u"x: 12.5"_s, u"y: 4"_s, u"区间最大回撤: -8.72%"_s}},
        {"measured", true, "已确认权益区间",
         {u"回放根数: 12.5"_s, u"回看上限（根）: 4"_s, u"统计区间：第 1–4 根"_s, u"区间最大回撤: -8.72%"_s}},
        {"invalid", false, "参数组合状态", {u"x: 两根"_s, u"y: 0"_s, u"无效组合"_s}},
        {"reasoned", false, "参数组合状态", {u"x: 两根"_s, u"y: 4"_s, u"快线须短于慢线"_s}},
        {"untested", false, "参数组合状态", {u"x: 两根"_s, u"y: 4"_s, u"尚未测试"_s}},
        {"other-metric", false, "已测试参数组合", {u"x: 两根"_s, u"y: 4"_s, u"区间最大回撤: 当前结果未提供"_s, u"只有胜率"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.interval ? " interval" : ""));
        OptimizationSurfaceInputs in = inputsFor(results);
        in.metric = OptimizationMetric::maxDrawdown;
        in.metricLabel = u"区间最大回撤"_s;
        in.intervalMode = c.interval;
        in.hoveredPointId = QString::fromLatin1(c.id);
        // The selection stays on one point in every case, so a tooltip that followed it instead of
        // the hovered point would fail in the other cases.
        in.selectedPointId = u"measured"_s;
        OptimizationSurfacePainter painter(in);
        painter.prepare({600, 400});
        ASSERT_TRUE(painter.tooltipSubject());
        EXPECT_EQ(painter.tooltipSubject()->id(), QString::fromLatin1(c.id));
        EXPECT_EQ(painter.tooltipTitle(*painter.tooltipSubject()), QString::fromUtf8(c.title));
        EXPECT_EQ(painter.tooltipLines(*painter.tooltipSubject()), c.lines);
    }
    // No subject, or one that names no point: no card.
    OptimizationSurfaceInputs in = inputsFor(results);
    in.hoveredPointId = u"gone"_s;
    EXPECT_FALSE(OptimizationSurfacePainter(in).tooltipSubject());
    // Interval mode leaves out the legend and the plain dots.
    in.intervalMode = true;
    in.hoveredPointId = u"measured"_s;
    OptimizationSurfacePainter interval(in);
    const auto device = recorded(interval);
    const QString shown = device->texts().join(QString());
    EXPECT_FALSE(shown.contains(u"未测试"_s));
    EXPECT_FALSE(shown.contains(u"无效组合"_s));
    EXPECT_TRUE(shown.contains(u"已确认权益区间"_s));
    // The plain dots of tested points are looked for by their colour, which the hovered point's
    // circles do not use.
    for (const RecordedShape &e : device->shapesOf(RecordedShape::Kind::ellipse))
        EXPECT_NE(e.brush.color().rgba(), 0xB314A9FFu);
}

// A set sharing another's points with values of its own (an animation's
// frame) paints and words every value as a set made with those values
// does: the surface, its corners, the markers, a single row's line and the
// tooltip all read the frame's values, none the shared points' own.
TEST(OptimizationSurfacePainter, ASetWithValuesOfItsOwnPaintsAsOneMadeWithThem)
{
    struct Case {
        const char *name;
        std::vector<double> xs;
        std::vector<double> ys;
    };
    // A single row has no surface and is drawn as a line, which is another path that has to read
    // the frame's values.
    const std::vector<Case> cases = {{"grid", {1, 2, 3, 4}, {10, 20, 30}}, {"one row", {1, 2, 3, 4}, {10}}};
    // Node (1, 0) is untested both before and after. The metrics must line up one to one, since
    // the replacing values are assigned by position: the grid of 12 nodes supplies 11 values to
    // both sets.
    const auto before = [](size_t j, size_t i) -> std::optional<double> {
        return j == 1 && i == 0 ? kNan : std::optional<double>(double(j * 3 + i));
    };
    const auto after = [](size_t j, size_t i) -> std::optional<double> {
        return j == 1 && i == 0 ? kNan : std::optional<double>(double(20 - j * j + 2 * i));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto shape = gridOf(c.xs, c.ys, before);
        const auto made = gridOf(c.xs, c.ys, after);
        std::vector<double> values;
        // Gathers the values in point and then metric order, the order in which the new set deals
        // them out again.
        for (const OptimizationResultPoint &point : made->points())
            for (const auto &metric : point.metrics())
                values.push_back(metric.second);
        const auto frame = std::make_shared<const OptimizationResults>(shape->withValues(values));
        ASSERT_EQ(&frame->points().front(), &shape->points().front()) << "the frame shares the points";
        OptimizationSurfaceInputs framed = inputsFor(frame);
        OptimizationSurfaceInputs plain = inputsFor(made);
        // At this point the two sets differ clearly, 6 before and 20 - 4 = 16 after, so a tooltip
        // that read the wrong values would not match.
        framed.hoveredPointId = plain.hoveredPointId = u"p2-0"_s;
        OptimizationSurfacePainter framedPainter(framed);
        OptimizationSurfacePainter plainPainter(plain);
        EXPECT_TRUE(pictureOf(framedPainter) == pictureOf(plainPainter));
        ASSERT_TRUE(framedPainter.tooltipSubject());
        EXPECT_EQ(framedPainter.tooltipLines(*framedPainter.tooltipSubject()),
                  plainPainter.tooltipLines(*plainPainter.tooltipSubject()));
        // The counter-check: if the points' own values gave the same picture, the equality above
        // would prove nothing.
        EXPECT_FALSE(pictureOf(framedPainter) == [&] {
            OptimizationSurfaceInputs own = inputsFor(shape);
            own.hoveredPointId = u"p2-0"_s;
            OptimizationSurfacePainter painter(own);
            return pictureOf(painter);
        }()) << "the shared points' own values would paint another picture";
    }
}

TEST(OptimizationSurfacePainter, FindsTheNearestMarkerWithinTheLimit)
{
    std::vector<OptimizationResultPoint> points{
        {u"a"_s, {{u"x"_s, 0}, {u"y"_s, 0}}, {{OptimizationMetric::totalReturn, 1}}, OptimizationPointStatus::tested},
        {u"twin"_s, {{u"x"_s, 0}, {u"y"_s, 0}}, {{OptimizationMetric::totalReturn, 1}}, OptimizationPointStatus::tested},
        {u"ring"_s, {{u"x"_s, 1}, {u"y"_s, 1}}, {}, OptimizationPointStatus::invalid}};
    const auto results = std::make_shared<const OptimizationResults>(
        OptimizationParameterAxis(u"x"_s, u"X"_s, {0, 1}), OptimizationParameterAxis(u"y"_s, u"Y"_s, {0, 1}), std::move(points));
    OptimizationSurfacePainter painter(inputsFor(results));
    painter.prepare({600, 400});
    const QPointF a = painter.pointPosition(results->points()[0]);
    // An invalid point has no height, so both its drawn marker and its hit position lie on the
    // floor.
    const QPointF ring = painter.pointPosition(results->points()[2], true);
    struct Case {
        QPointF at;
        double limit;
        const char *expected;
    };
    // The distance is straight and must be less than the limit: 22 against 22 misses, 25 against
    // 28 hits, and the ring is 5 away from an offset of (3, 4).
    const Case cases[] = {
        {a, 22, "a"},                       // two markers in one place: the earlier wins
        {a + QPointF(22, 0), 22, nullptr},  // exactly at the limit is not closer than it
        {a + QPointF(22, 0), 28, "a"},
        {a + QPointF(0, 25), 28, "a"},
        {a + QPointF(0, 25), 22, nullptr},
        {ring + QPointF(3, 4), 22, "ring"},  // unmeasured points are hit on the floor
    };
    for (const Case &c : cases) {
        const OptimizationResultPoint *found = painter.findPointAt(c.at, {600, 400}, c.limit);
        if (c.expected)
            EXPECT_TRUE(found && found->id() == QString::fromLatin1(c.expected)) << c.expected;
        else
            EXPECT_FALSE(found);
    }
    // The hit test takes the geometry of the size it is given.
    painter.findPointAt({0, 0}, {300, 200});
    // Half of the new width of 300. The hit test leaves this geometry behind, so positions asked
    // for afterwards would belong to the smaller canvas.
    EXPECT_DOUBLE_EQ(painter.geometry().centerX, 150);
}

TEST(OptimizationSurfacePainter, RepaintsOnlyWhenAnInputChanges)
{
    const auto results = gridOf({0, 1}, {0, 1}, [](size_t j, size_t i) { return double(j + i); });
    const OptimizationSurfacePainter base(inputsFor(results));
    // Two painters built apart are alike as long as their inputs are equal; here both hold the
    // same set.
    EXPECT_FALSE(OptimizationSurfacePainter(inputsFor(results)).shouldRepaint(base));
    // One change per entry, each applied to fresh inputs, so an input missing from the comparison
    // is named by its index. The replaced set is a new object with other heights.
    const std::vector<std::function<void(OptimizationSurfaceInputs &)>> changes = {
        [](auto &in) { in.languageCode = u"en"_s; },
        [](auto &in) { in.results = gridOf({0, 1}, {0, 1}, [](size_t, size_t) { return 1.0; }); },
        [](auto &in) { in.metric = OptimizationMetric::winRate; },
        [](auto &in) { in.selectedPointId = u"p0-0"_s; },
        [](auto &in) { in.hoveredPointId = u"p0-0"_s; },
        [](auto &in) { in.rotation += 0.01; },
        [](auto &in) { in.elevation += 0.01; },
        [](auto &in) { in.zoom = 1.08; },
        [](auto &in) { in.minimumValue = 0; },
        [](auto &in) { in.maximumValue = 5; },
        [](auto &in) { in.intervalMode = true; },
        [](auto &in) { in.metricLabel = u"区间收益率"_s; },
    };
    for (size_t n = 0; n < changes.size(); ++n) {
        OptimizationSurfaceInputs in = inputsFor(results);
        changes[n](in);
        EXPECT_TRUE(OptimizationSurfacePainter(in).shouldRepaint(base)) << n;
    }
}

TEST(OptimizationSurfacePainter, ASingleAxisSetDrawsALineInAxisOrder)
{
    const auto line = [](std::vector<double> xs) {
        std::vector<OptimizationResultPoint> points;
        for (const double x : xs)
            points.emplace_back(u"t%1"_s.arg(x), std::vector<std::pair<QString, double>>{{u"x"_s, x}, {u"__single_axis__"_s, 0}},
                                std::vector<std::pair<OptimizationMetric, double>>{{OptimizationMetric::totalReturn, x * 2}},
                                OptimizationPointStatus::tested);
        std::sort(xs.begin(), xs.end());
        return std::make_shared<const OptimizationResults>(OptimizationParameterAxis(u"x"_s, u"X"_s, xs),
                                                           OptimizationParameterAxis::standIn(u"__single_axis__"_s, u"单参数截面"_s),
                                                           std::move(points));
    };
    const auto accentLines = [](const RecordingPaintDevice &device) {
        std::vector<RecordedShape> out;
        for (const RecordedShape &s : device.shapesOf(RecordedShape::Kind::polyline)) {
            if (s.pen.color().rgba() == 0xB314A9FF)
                out.push_back(s);
        }
        return out;
    };
    // One point gives nothing to connect, so no line is drawn.
    OptimizationSurfacePainter one(inputsFor(line({3})));
    EXPECT_TRUE(accentLines(*recorded(one)).empty());
    const auto three = line({5, 1, 3});
    OptimizationSurfacePainter painter(inputsFor(three));
    const auto device = recorded(painter);
    const std::vector<RecordedShape> drawn = accentLines(*device);
    ASSERT_EQ(drawn.size(), size_t(1));
    // Nor does the floor show a tick or a name for it.
    for (const QString &standIn : {u"0"_s, u"单参数截面"_s})
        EXPECT_FALSE(device->texts().contains(standIn)) << standIn.toStdString();
    EXPECT_TRUE(device->texts().contains(u"X"_s));
    painter.prepare({600, 400});
    ASSERT_EQ(drawn[0].points.size(), 3);
    // The points were given as x = 5, 1, 3, so the line must visit indexes 1, 2 and 0. In the
    // order of the set it would run back over itself.
    EXPECT_TRUE(near(drawn[0].points[0], painter.pointPosition(three->points()[1]), 1e-6));
    EXPECT_TRUE(near(drawn[0].points[1], painter.pointPosition(three->points()[2]), 1e-6));
    EXPECT_TRUE(near(drawn[0].points[2], painter.pointPosition(three->points()[0]), 1e-6));
    // The second axis stands for no parameter: its tooltip names only the
    // one the trader varied, in either mode.
    for (const bool interval : {false, true}) {
        OptimizationSurfaceInputs in = inputsFor(three);
        in.intervalMode = interval;
        in.hoveredPointId = u"t5"_s;
        OptimizationSurfacePainter hovered(in);
        hovered.prepare({600, 400});
        // The return at x = 5 is 10. Interval mode names the axis X and the plain mode uses the
        // key x, while the second axis adds no line in either.
        EXPECT_EQ(hovered.tooltipLines(*hovered.tooltipSubject()),
                  (QStringList{interval ? u"X: 5"_s : u"x: 5"_s, u"总收益率: +10.00%"_s}))
            << interval;
        EXPECT_FALSE(recorded(hovered)->texts().join(QString()).contains(u"__single_axis__"_s)) << interval;
    }
}

} // namespace
} // namespace tavrin
