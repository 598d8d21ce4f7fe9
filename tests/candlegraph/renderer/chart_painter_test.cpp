#include "candlegraph/renderer/chart_date_texts.h"
#include "candlegraph/renderer/chart_painter.h"
#include "candlegraph/renderer/series_price_decimals.h"
#include "candlegraph/utils/date_format.h"

#include "frame_test_support.h"
#include "painter_test_support.h"
#include "support/stroke_recording_device.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace tavrin {
namespace {

using test::kGreyGround;

using namespace Qt::StringLiterals;
using test::frameCandles;

const QSizeF kCanvas(1000, 550);

ChartPainterSetup setupOf(KLineListPtr candles)
{
    ChartPainterSetup setup;
    setup.candles = std::move(candles);
    setup.chartColors.backgroundColors = {kGreyGround, kGreyGround};
    setup.view.maVisibleList = {true, true, true};
    setup.maDayList = {5, 10, 20};
    return setup;
}

// Paints the painter on a canvas of the test size, kept as a PNG.
QImage paint(ChartPainter &painter, const QString &name)
{
    return test::paintPainter(painter, name, kCanvas);
}

// Rising candles (open 7, close 8, high 10, low 5) with MA and MACD
// values, volume 100.
KLineListPtr studiedCandles(int count)
{
    return frameCandles(count, [](int i, KLineEntity &candle) {
        // The averages stay clear of the bodies so that probes inside a body
        // see the body.
        candle.maValues = std::vector<double>{9.5, 9.0, 6.0};
        candle.volumeMa5 = 80;
        candle.volumeMa10 = 60;
        candle.macdLine = 0.5;
        candle.macdSignal = 0.25;
        candle.macdHistogram = i % 2 == 0 ? 1.0 : -1.0;
    });
}

int viewX(const ChartPainter &painter, qint64 index)
{
    return static_cast<int>(std::floor(painter.frame().toViewX(painter.frame().getX(index))));
}

TEST(ChartPainterTest, EveryPaneDrawsItsCandlesWhereTheFrameMapsThem)
{
    ChartPainterSetup setup = setupOf(studiedCandles(60));
    ChartPainter painter(setup);
    const QImage image = paint(painter, u"chart_frame_ma_volume_macd"_s);
    const ChartFrameGeometry &frame = painter.frame();
    const ChartColors colors = setup.chartColors;

    // Nothing is left unpainted: the panes, their gaps and the date band
    // all carry the background.
    EXPECT_EQ(image.pixel(2, 2), kGreyGround);
    EXPECT_EQ(image.pixel(700, static_cast<int>(kCanvas.height()) - 2), kGreyGround);
    EXPECT_EQ(image.pixel(700, static_cast<int>(frame.volRect()->top()) - 2), kGreyGround);

    const int x = viewX(painter, 40);
    // The candle body between open 7 and close 8, in the rising colour.
    EXPECT_EQ(image.pixel(x, static_cast<int>(painter.getMainY(7.5))), colors.upColor);
    // The volume bar reaches from the pane's bottom to the top (100 is the
    // largest volume), in the rising colour; the averages over 60 to 100
    // cross it at its middle and at its bottom.
    const QRectF vol = *frame.volRect();
    EXPECT_EQ(image.pixel(x, static_cast<int>(vol.top()) + 3), colors.upColor);
    EXPECT_EQ(image.pixel(x, static_cast<int>(vol.bottom()) - 3), colors.upColor);
    // Histogram bars above and below the zero line alternate colours.
    const QRectF macd = *frame.secondaryRect();
    const int zeroY = static_cast<int>(macd.top() + macd.height() / 2);
    EXPECT_EQ(image.pixel(x, zeroY - 10), colors.upColor);
    EXPECT_EQ(image.pixel(viewX(painter, 41), zeroY + 10), colors.downColor);
    // Between two candles the main pane shows the background.
    const int gap = (viewX(painter, 40) + viewX(painter, 41)) / 2;
    EXPECT_EQ(image.pixel(gap, static_cast<int>(painter.getMainY(8.5))), kGreyGround);
}

TEST(ChartPainterTest, ScrollAndZoomMoveTheCandlesWithTheFrame)
{
    ChartPainterSetup setup = setupOf(studiedCandles(300));
    setup.view.zoomX = 2;
    setup.view.scrollX = 330;
    setup.view.secondaryState = SecondaryState::NONE;
    setup.view.volHidden = true;
    ChartPainter painter(setup);
    const QImage image = paint(painter, u"chart_frame_zoomed_scrolled"_s);

    // A third into the view, clear of the grid's column lines.
    const ChartFrameGeometry &frame = painter.frame();
    const qint64 index = frame.startIndex() + (frame.stopIndex() - frame.startIndex()) / 3;
    const int x = viewX(painter, index);
    // A body 8.5 wide at zoom 2 spans 17 pixels around its centre (probed
    // off the grid's row line at 7.5).
    const int y = static_cast<int>(painter.getMainY(7.25));
    for (int dx : {-7, 0, 7})
        EXPECT_EQ(image.pixel(x + dx, y), setup.chartColors.upColor) << dx;
    EXPECT_EQ(image.pixel(x + 10, y), kGreyGround);
    // Unscrolled, the right edge lies half a slot past the newest candle
    // (index 300 of 0..299); 330 chart units move it back by 30 slots.
    EXPECT_EQ(frame.stopIndex(), 300 - 30);
}

TEST(ChartPainterTest, PriceDecimalsFollowTheFirstCandle)
{
    auto candles = frameCandles(3, [](int i, KLineEntity &candle) {
        if (i == 0)
            candle.open = 7.12345;
    });
    ChartPainterSetup setup = setupOf(candles);
    setup.fixedLength = 2;
    ChartPainter painter(setup);
    paint(painter, u"chart_frame_decimals"_s);
    EXPECT_EQ(painter.fixedLength(), 5);

    ChartPainter empty(setupOf(frameCandles(0)));
    paint(empty, u"chart_frame_empty"_s);
    EXPECT_EQ(empty.fixedLength(), 2);
}

TEST(ChartPainterTest, PriceDecimalsStayWhateverCandleLeadsOrMoves)
{
    // A quote of five decimals whose last digits happen to be zeros shows
    // fewer; the most any leading candle shows is the series' count.
    const auto quoted = [](int shortFirst) {
        return frameCandles(40, [shortFirst](int i, KLineEntity &candle) {
            candle.close = i < shortFirst ? 1.085 : 1.08512;
        });
    };
    struct Case {
        const char *name;
        KLineListPtr candles;
        int decimals;
    };
    const Case cases[] = {
        {"the first candle shows fewer", quoted(1), 5},
        {"paged back to an older first candle", quoted(3), 5},
        // Only the leading candles count, so a long history costs no more.
        {"past the sample", quoted(int(kPriceDecimalsSample)), 3},
        // The newest candle glides between two quotes in place.
        {"the newest mid-glide", frameCandles(2, [](int i, KLineEntity &candle) {
             candle.close = i == 0 ? 1.25 : 1.2512345678;
         }), 2},
        {"one candle alone counts", frameCandles(1, [](int, KLineEntity &candle) { candle.close = 1.125; }), 3},
        // A candle opened by a live quote of more decimals than the history.
        {"the newest opened by a quote", frameCandles(3, [](int i, KLineEntity &candle) {
             if (i == 2)
                 candle.open = 1.08554;
         }), 5},
    };
    // A view's memory of the count, shared by all the series in turn, gives
    // the same counts and reads a series' leading candles once.
    const auto memo = std::make_shared<SeriesPriceDecimalsMemo>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChartPainter painter(setupOf(c.candles));
        paint(painter, u"chart_frame_decimals_series"_s);
        EXPECT_EQ(painter.fixedLength(), c.decimals);
        for (int frame = 0; frame < 2; ++frame) {
            ChartPainterSetup remembered = setupOf(c.candles);
            remembered.priceDecimals = memo;
            ChartPainter again(remembered);
            again.prepare(QSizeF(600, 400));
            EXPECT_EQ(again.fixedLength(), c.decimals) << "frame " << frame;
        }
    }
    EXPECT_EQ(memo->sampleReads(), int(std::size(cases)));
}

TEST(ChartPainterTest, RememberedPriceDecimalsFollowAChangeOfALeadingCandle)
{
    auto candles = frameCandles(5, [](int, KLineEntity &candle) { candle.close = 1.25; });
    const auto memo = std::make_shared<SeriesPriceDecimalsMemo>();
    const auto decimals = [&] {
        ChartPainterSetup setup = setupOf(candles);
        setup.priceDecimals = memo;
        ChartPainter painter(setup);
        painter.prepare(QSizeF(600, 400));
        return painter.fixedLength();
    };
    EXPECT_EQ(decimals(), 2);
    // The newest candle moving in place changes nothing.
    candles->back()->close = 1.2512345;
    EXPECT_EQ(decimals(), 2);
    EXPECT_EQ(memo->sampleReads(), 1);
    // A leading candle changed in place is read again.
    (*candles)[1]->high = 1.2575;
    EXPECT_EQ(decimals(), 4);
    EXPECT_EQ(memo->sampleReads(), 2);
    // As is a newest candle opened by a quote of more decimals.
    candles->back()->open = 1.257512;
    EXPECT_EQ(decimals(), 6);
}

TEST(ChartPainterTest, DatesFollowTheFramePattern)
{
    // One-minute candles: month, day, hour and minute (TZ is UTC in tests).
    ChartPainter painter(setupOf(frameCandles(3)));
    EXPECT_EQ(painter.getDate(1704067200000 + 90 * 60000), u"01-01 01:30"_s);
}

// A live frame labels the time axis at the slots of the frame before: the
// view's date texts are formatted once, and again only for a new pattern.
TEST(ChartPainterTest, ASecondFrameFormatsNoDateAgainUntilThePatternChanges)
{
    ChartPainterSetup setup = setupOf(frameCandles(120));
    setup.dateTexts = std::make_shared<ChartDateTexts>();
    ChartPainter first(setup);
    const QImage firstImage = paint(first, u"dates_first"_s);
    const qint64 formatted = setup.dateTexts->formatted();
    EXPECT_GT(formatted, 0);
    ChartPainter second(setup);
    EXPECT_EQ(paint(second, u"dates_second"_s), firstImage);
    EXPECT_EQ(setup.dateTexts->formatted(), formatted);

    ChartPainterSetup fresh = setupOf(frameCandles(120));
    ChartPainter unkept(fresh);
    EXPECT_EQ(paint(unkept, u"dates_unkept"_s), firstImage);

    setup.chartStyle.dateTimeFormat = QStringList{u"HH"_s, u":"_s, u"nn"_s};
    ChartPainter repatterned(setup);
    paint(repatterned, u"dates_repatterned"_s);
    EXPECT_GT(setup.dateTexts->formatted(), formatted);
    EXPECT_EQ(repatterned.getDate(1704067200000 + 90 * 60000), u"01:30"_s);
}

// A sliding time window's slots move a few milliseconds a frame: the texts
// of one second are formatted once, unless the pattern shows milliseconds,
// and each reads as the exact instant's, before and after the epoch.
TEST(ChartPainterTest, DateTextsOfOneSecondAreFormattedOnceUnlessThePatternShowsMilliseconds)
{
    const QStringList seconds{u"HH"_s, u":"_s, u"nn"_s, u":"_s, u"ss"_s};
    const QStringList milliseconds{u"ss"_s, u"."_s, u"SSS"_s};
    struct Case {
        QStringList formats;
        qint64 start;
        qint64 formattedOver60Frames;
    };
    // 60 frames 16 ms apart span 944 ms: within one second, or across one
    // boundary (before the epoch as well), or each its own.
    const std::vector<Case> cases{
        {seconds, 1704067200000, 1},
        {seconds, 1704067200500, 2},
        {seconds, -1500, 2},
        {seconds, -1000, 1},
        {milliseconds, 1704067200000, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.formats.join(QString()).toStdString() << " from " << c.start);
        ChartDateTexts texts;
        for (int frame = 0; frame < 60; ++frame) {
            const qint64 time = c.start + frame * 16;
            ASSERT_EQ(texts.of(time, c.formats), dateFormat(QDateTime::fromMSecsSinceEpoch(time), c.formats));
        }
        EXPECT_EQ(texts.formatted(), c.formattedOver60Frames);
    }
}

TEST(ChartPainterTest, TheBackgroundGradientRunsFromTheBottomColourUp)
{
    ChartPainterSetup setup = setupOf(studiedCandles(10));
    setup.chartColors.backgroundColors = {0xff000000, 0xff0000ff};
    setup.hideGrid = true;
    ChartPainter painter(setup);
    const QImage image = paint(painter, u"chart_frame_gradient"_s);

    const QRectF main = painter.frame().mainRect();
    const int x = 990;
    EXPECT_LT(QColor(image.pixel(x, static_cast<int>(main.bottom()) - 1)).blue(), 10);
    EXPECT_GT(QColor(image.pixel(x, 1)).blue(), 245);
}

// The panes of one frame on a clear image of the canvas, in one pass or
// over a ground drawn on its own image first, as the chart view paints a
// whole frame from its kept ground.
QImage panesOf(ChartPainter &painter, bool overGround)
{
    QImage image(kCanvas.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRegion whole(image.rect());
    const auto pass = [&](ChartLayers layers) {
        QPainter canvas(&image);
        canvas.setClipRegion(whole);
        canvas.setRenderHint(QPainter::Antialiasing);
        painter.paintPrepared(canvas, kCanvas, ChartPaintArea(whole, QRectF(image.rect())), layers);
    };
    painter.prepare(kCanvas);
    if (overGround) {
        pass(ChartLayers::ground);
        pass(ChartLayers::panesOverGround);
    } else {
        pass(ChartLayers::panes);
    }
    return image;
}

TEST(ChartPainterTest, PanesDrawnOverTheirGroundAreThePanesDrawnInOnePass)
{
    struct Case {
        const char *name;
        bool isLine;
        std::vector<quint32> background;
        bool window;
    };
    const std::vector<Case> cases{
        {"candles with averages, volume and MACD", false, {kGreyGround, kGreyGround}, false},
        {"a line on a see-through gradient", true, {0x00000000, 0x40101820}, false},
        {"a live line in a time window", true, {0x00000000}, true},
    };
    for (const Case &shape : cases) {
        SCOPED_TRACE(shape.name);
        ChartPainterSetup setup = setupOf(studiedCandles(90));
        setup.view.isLine = shape.isLine;
        setup.chartColors.backgroundColors = shape.background;
        if (shape.window) {
            const qint64 first = setup.candles->front()->time;
            setup.view.timeViewport = ChartTimeViewport(first, first + 60 * 60000, 7, 11);
        }
        ChartPainter onePass(setup);
        ChartPainter overGround(setup);
        EXPECT_EQ(panesOf(overGround, true), panesOf(onePass, false));
    }

    // The ground names what it is drawn from: not the candles, but the
    // layout of the panes.
    ChartPainterSetup setup = setupOf(studiedCandles(90));
    ChartPainter first(setup);
    first.prepare(kCanvas);
    setup.candles = studiedCandles(40);
    ChartPainter fewer(setup);
    fewer.prepare(kCanvas);
    EXPECT_EQ(fewer.ground(kCanvas), first.ground(kCanvas));
    setup.view.secondaryState = SecondaryState::NONE;
    ChartPainter withoutMacd(setup);
    withoutMacd.prepare(kCanvas);
    EXPECT_NE(withoutMacd.ground(kCanvas), first.ground(kCanvas));
    setup.hideGrid = true;
    ChartPainter withoutGrid(setup);
    withoutGrid.prepare(kCanvas);
    EXPECT_NE(withoutGrid.ground(kCanvas), withoutMacd.ground(kCanvas));
}

// A close line of 200 candles along a wave, in a time window or as
// candles.
ChartPainterSetup waveLine(bool window)
{
    ChartPainterSetup setup = test::overlaySetup(frameCandles(200, [](int i, KLineEntity &candle) {
                                                     candle.close = 8 + std::sin(i / 7.0);
                                                 }),
                                                 kGreyGround);
    setup.view.isLine = true;
    if (window) {
        const qint64 first = setup.candles->front()->time;
        setup.view.timeViewport = ChartTimeViewport(first, first + 200 * 60000, 6, 10);
    }
    return setup;
}

// The wave line in a time window, then as candles, each painted on a
// recording device that the check reads.
void recordWaveLines(const std::function<void(bool window, const test::StrokeRecordingDevice &)> &check)
{
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "a time window" : "candles");
        const ChartPainterSetup setup = waveLine(window);
        test::StrokeRecordingDevice device(kCanvas.toSize(), QColor::fromRgba(setup.chartColors.lineColor));
        {
            ChartPainter painter(setup);
            QPainter canvas(&device);
            painter.paint(canvas, kCanvas);
        }
        check(window, device);
    }
}

// A line reaches the paint engine as straight lines, no curve: the
// real-time line in a time window, drawn anew every frame as it slides, and
// the close line of candles, drawn anew whenever the price range moves.
TEST(ChartPainterTest, ALineIsStrokedAsStraightLinesInATimeWindowAndOverCandles)
{
    recordWaveLines([](bool window, const test::StrokeRecordingDevice &device) {
        EXPECT_EQ(device.strokedCurves(), 0);
        // The curve between each two points in view makes a piece at least.
        EXPECT_GE(device.strokedLines(), window ? 199 : 89);
    });
}

// The straight pieces a line is stroked as bound the fill under it too, so
// the curves are cut once (the picture stays: the fill's top edge lies
// under the stroke).
TEST(ChartPainterTest, TheFillUnderALineIsThePolygonOfItsStraightPieces)
{
    recordWaveLines([](bool, const test::StrokeRecordingDevice &device) {
        EXPECT_EQ(device.filledCurves(), 0);
        EXPECT_GE(device.filledPolygons(), 1);
    });
}
} // namespace
} // namespace tavrin
