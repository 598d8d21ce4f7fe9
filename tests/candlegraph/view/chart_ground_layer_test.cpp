#include "candlegraph/view/chart_ground_layer.h"

#include "k_chart_test_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace tavrin {
namespace {

constexpr quint32 kLightGround = 0xfff4f6fa;
constexpr quint32 kDarkGround = 0xff15171c;

// A live price line in a time window over a volume pane, as the run
// monitor shows it: a sample a second, the window's right edge 48 pixels
// past the newest.
struct LiveLine {
    KLineListPtr samples = test::frameCandles(90, [](int i, KLineEntity &sample) {
        sample.time = test::kFrameFirstTime + qint64(i) * 1000;
        sample.close = std::round(800 + 150 * std::sin(i / 4.0)) / 100;
        sample.vol = 50 + (i * 37) % 60;
    });
    double windowStart = double(test::kFrameFirstTime) + 30000;
    double windowSeconds = 60;
    double low = 5.5;
    double high = 10.5;
    quint32 ground = kLightGround;
    quint32 line = 0xff2f6bff;
    double xFrontPadding = 48;

    ChartPainterSetup setup() const
    {
        ChartPainterSetup setup;
        setup.candles = samples;
        setup.chartColors.backgroundColors = {ground, ground};
        setup.chartColors.lineColor = line;
        setup.chartColors.lineFillTopColor = (line & 0x00ffffffu) | 0x40000000u;
        setup.chartColors.lineFillBottomColor = line & 0x00ffffffu;
        setup.chartColors.defaultTextColor = ground == kLightGround ? 0xff5a6270 : 0xffa0a8b8;
        setup.chartColors.gridColor = ground == kLightGround ? 0xffe3e6ec : 0xff2a2d34;
        setup.chartStyle.gridRows = 6;
        setup.chartStyle.gridColumns = 4;
        setup.fixedLength = 2;
        setup.view.isLine = true;
        setup.view.mainState = MainState::NONE;
        setup.view.secondaryState = SecondaryState::NONE;
        setup.view.xFrontPadding = xFrontPadding;
        setup.view.timeViewport =
            ChartTimeViewport(windowStart, windowStart + windowSeconds * 1000, low, high);
        return setup;
    }
};

QImage canvasOf(QSize size, qreal ratio, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image((QSizeF(size) * ratio).toSize(), format);
    image.setDevicePixelRatio(ratio);
    // What the window showed before: every pixel is painted over.
    image.fill(0xffff00ff);
    return image;
}

// The frame painted by the painter in one pass, from nothing kept.
QImage onePass(const ChartPainterSetup &setup, QSize size, qreal ratio)
{
    QImage image = canvasOf(size, ratio);
    ChartPainter painter(setup);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    painter.paint(canvas, QSizeF(size));
    return image;
}

using test::differingPixels;

// Every kind of change a kept ground must follow, one after another on the
// same layer, each frame compared with a one-pass paint of the same frame;
// at one and two device pixels a pixel.
TEST(ChartGroundLayerTest, EachFrameOverTheKeptGroundIsTheOnePassFrame)
{
    struct Step {
        const char *name;
        std::function<void(LiveLine &, QSize &)> change;
        // Axis labels lie clear of the line and are kept in the ground.
        bool labelsKept;
    };
    const std::vector<Step> steps{
        {"the first frame", [](LiveLine &, QSize &) {}, true},
        {"the window slides", [](LiveLine &line, QSize &) { line.windowStart += 16.7; }, true},
        {"it slides again", [](LiveLine &line, QSize &) { line.windowStart += 16.7; }, true},
        {"a new sample", [](LiveLine &line, QSize &) {
             auto next = std::make_shared<KLineEntity>(KLineEntity::copy(*line.samples->back()));
             next->time += 1000;
             next->close = 9.7;
             auto samples = std::make_shared<KLineList>(*line.samples);
             samples->push_back(std::move(next));
             line.samples = std::move(samples);
         }, true},
        {"the price range glides", [](LiveLine &line, QSize &) { line.low = 5.2; line.high = 10.9; }, true},
        {"the colour scheme changes", [](LiveLine &line, QSize &) {
             line.ground = kDarkGround;
             line.line = 0xff4d8dff;
         }, true},
        {"the view is resized", [](LiveLine &, QSize &size) { size = QSize(720, 380); }, true},
        {"the line reaches under the labels", [](LiveLine &line, QSize &) { line.xFrontPadding = 0; }, false},
        {"the labels are clear again", [](LiveLine &line, QSize &) { line.xFrontPadding = 48; }, true},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "device pixel ratio " << ratio);
        LiveLine line;
        QSize size(640, 360);
        ChartGroundLayer layer;
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            step.change(line, size);
            ChartPainter painter(line.setup());
            painter.prepare(QSizeF(size));
            // The price labels right of the line lie on the ground; the
            // volume pane's, over its bars' rows, stays over the panes.
            const std::size_t kept = painter.groundWithAxisLabels(QSizeF(size)).axisLabels.size();
            if (step.labelsKept)
                EXPECT_GE(kept, 4u);
            else
                EXPECT_EQ(kept, 0u);
            const QImage expected = onePass(line.setup(), size, ratio);
            // Into an image with alpha (the panes' own) and a window's
            // surface without.
            for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
                SCOPED_TRACE(format);
                QImage image = canvasOf(size, ratio, format);
                {
                    QPainter canvas(&image);
                    layer.paintFrame(canvas, painter, size, QRegion(QRect(QPoint(0, 0), size)));
                }
                ASSERT_TRUE(layer.opaque());
                EXPECT_EQ(differingPixels(image, expected), 0);
            }
        }
    }
}

// A partial frame copies the kept ground into its damaged rectangles only:
// the rest of the canvas keeps what it showed, at one and two device
// pixels a pixel, into a canvas with alpha and one without.
TEST(ChartGroundLayerTest, TheKeptGroundIsCopiedIntoTheDamagedRectanglesOnly)
{
    const QSize size(640, 360);
    const QRegion damage = QRegion(QRect(600, 0, 30, 340)) + QRegion(QRect(0, 150, 640, 20));
    for (const qreal ratio : {1.0, 2.0}) {
        for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", format " << format);
            LiveLine line;
            ChartPainter painter(line.setup());
            painter.prepare(QSizeF(size));
            ChartGroundLayer layer;
            const QImage &ground = layer.imageFor(painter, painter.ground(QSizeF(size)),
                                                  (QSizeF(size) * ratio).toSize(), ratio);
            ASSERT_TRUE(layer.opaque());
            QImage image = canvasOf(size, ratio, format);
            {
                QPainter canvas(&image);
                layer.copyInto(canvas, damage, QPainter::CompositionMode_Source);
            }
            int wrong = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const bool damaged = damage.contains(QPoint(int(x / ratio), int(y / ratio)));
                    const QRgb want = damaged ? ground.pixel(x, y) : 0xffff00ff;
                    wrong += image.pixel(x, y) != want;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Where the panes meet on a fraction of a pixel the ground has see-through
// rows: exactly those are listed, and a copy of the ground blended over the
// canvas is the same image, whole or in damaged rectangles crossing them, as
// one blend of the whole ground, at one and two device pixels a pixel, into
// a canvas with alpha and one without.
TEST(ChartGroundLayerTest, AGroundWithSeamsBlendsOnlyItsSeeThroughRows)
{
    LiveLine line;
    // The first height whose panes meet inside a pixel row.
    QSize size;
    for (int height = 355; height < 375 && !size.isValid(); ++height) {
        ChartPainter painter(line.setup());
        painter.prepare(QSizeF(640, height));
        ChartGroundLayer layer;
        layer.imageFor(painter, painter.ground(QSizeF(640, height)), QSize(640, height), 1.0);
        if (!layer.opaque())
            size = QSize(640, height);
    }
    ASSERT_TRUE(size.isValid());
    const QRegion whole(QRect(QPoint(0, 0), size));
    const QRegion damage = QRegion(QRect(600, 0, 30, size.height())) + QRegion(QRect(0, 150, 640, 20)) +
                           QRegion(QRect(10, size.height() - 60, 200, 50));
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "device pixel ratio " << ratio);
        ChartPainter painter(line.setup());
        painter.prepare(QSizeF(size));
        ChartGroundLayer layer;
        const QImage &ground =
            layer.imageFor(painter, painter.ground(QSizeF(size)), (QSizeF(size) * ratio).toSize(), ratio);
        std::vector<int> seeThrough;
        for (int y = 0; y < size.height(); ++y) {
            bool any = false;
            for (int row = int(y * ratio); row < int((y + 1) * ratio); ++row) {
                for (int x = 0; x < ground.width(); ++x)
                    any = any || qAlpha(ground.pixel(x, row)) != 255;
            }
            if (any)
                seeThrough.push_back(y);
        }
        // Seams, not a see-through ground.
        ASSERT_FALSE(seeThrough.empty());
        EXPECT_LT(seeThrough.size(), std::size_t(size.height() / 10));
        EXPECT_EQ(layer.seeThroughRows(), seeThrough);
        for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            SCOPED_TRACE(format);
            for (const QRegion &region : {whole, damage}) {
                QImage copied = canvasOf(size, ratio, format);
                QImage blended = canvasOf(size, ratio, format);
                {
                    QPainter canvas(&copied);
                    layer.copyInto(canvas, region, QPainter::CompositionMode_SourceOver);
                    QPainter once(&blended);
                    once.setClipRegion(region);
                    once.drawImage(QPointF(0, 0), ground);
                }
                EXPECT_EQ(differingPixels(copied, blended), 0);
            }
        }
    }
}

// A live line's frames that keep their axis labels from one frame to the
// next, as a chart view does, painted over the kept ground, are the frames
// drawn afresh in one pass: in both schemes, at one and two device pixels a
// pixel, while the window slides, the last price's label moves over and
// off the price labels and the range glides.
TEST(ChartGroundLayerTest, FramesThatKeepTheirAxisLabelsAreTheFramesDrawnAfresh)
{
    const auto newest = [](LiveLine &line, double close) {
        auto next = std::make_shared<KLineEntity>(KLineEntity::copy(*line.samples->back()));
        next->time += 1000;
        next->close = close;
        auto samples = std::make_shared<KLineList>(*line.samples);
        samples->push_back(std::move(next));
        line.samples = std::move(samples);
    };
    struct Step {
        const char *name;
        std::function<void(LiveLine &)> change;
    };
    const std::vector<Step> steps{
        {"the first frame, its last price's label over a price label", [&](LiveLine &line) { newest(line, 8.83); }},
        {"the window slides", [](LiveLine &line) { line.windowStart += 16.7; }},
        {"the last price off it", [&](LiveLine &line) { newest(line, 8.6); }},
        {"half over another", [&](LiveLine &line) { newest(line, 8.0); }},
        {"clear of the labels", [&](LiveLine &line) { newest(line, 7.6); }},
        {"the window slides again", [](LiveLine &line) { line.windowStart += 16.7; }},
        {"the price range glides", [](LiveLine &line) { line.low = 5.3; line.high = 10.8; }},
    };
    const QSize size(640, 360);
    for (const quint32 ground : {kLightGround, kDarkGround}) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << (ground == kLightGround ? "light" : "dark") << ", ratio " << ratio);
            LiveLine line;
            line.ground = ground;
            auto labels = std::make_shared<ChartAxisLabelMemo>();
            ChartGroundLayer layer;
            for (const Step &step : steps) {
                SCOPED_TRACE(step.name);
                step.change(line);
                ChartPainterSetup setup = line.setup();
                setup.axisLabels = labels;
                ChartPainter painter(std::move(setup));
                painter.prepare(QSizeF(size));
                QImage image = canvasOf(size, ratio);
                {
                    QPainter canvas(&image);
                    layer.paintFrame(canvas, painter, size, QRegion(QRect(QPoint(0, 0), size)));
                }
                EXPECT_EQ(differingPixels(image, onePass(line.setup(), size, ratio)), 0);
            }
            // The slides and the last price's moves kept the labels.
            EXPECT_LE(labels->laidOut(), 4);
        }
    }
}

} // namespace
} // namespace tavrin
