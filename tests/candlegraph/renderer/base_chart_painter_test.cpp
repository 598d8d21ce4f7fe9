/*
 * Checks in what order a painted frame calls its drawing steps and which of them it leaves out. A
 * painter subclass overrides the steps to append their names to a list instead of drawing, and a
 * helper paints it once onto an image. The tests compare that list with the expected one for a
 * missing or empty series and for several view states. A last test looks at what the first steps
 * and the header could see of the frame.
 */
#include "candlegraph/renderer/base_chart_painter.h"

#include "frame_test_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

using test::frameCandles;

// Writes down the steps in the order the frame runs them, with what each
// step can see of the frame at that point.
class RecordingPainter : public BaseChartPainter {
public:
    using BaseChartPainter::BaseChartPainter;

    std::vector<std::string> steps;
    // Both values start at -1, which no test expects, so a frame that skips drawText cannot pass
    // for one that ran it.
    qint64 textCandleTime = -1;
    double textX = -1;
    QRectF clipAtBackground;
    bool laidOutBeforeRenderers = false;

protected:
    void initChartRenderer() override
    {
        // Read in the first step: a width and a volume top of 100 at this point show that layout
        // and ranges came before any drawing.
        laidOutBeforeRenderers = frame().width() > 0 && ranges().vol.top == 100;
        steps.push_back("initChartRenderer");
    }
    void drawBg(QPainter &canvas, QSizeF) override
    {
        clipAtBackground = canvas.clipBoundingRect();
        steps.push_back("drawBg");
    }
    void drawGrid(QPainter &) override { steps.push_back("drawGrid"); }
    void drawChart(QPainter &, QSizeF) override { steps.push_back("drawChart"); }
    void drawVerticalText(QPainter &) override { steps.push_back("drawVerticalText"); }
    void drawDate(QPainter &, QSizeF) override { steps.push_back("drawDate"); }
    void drawText(QPainter &, const KLineEntity &candle, double x) override
    {
        textCandleTime = candle.time;
        textX = x;
        steps.push_back("drawText");
    }
    void drawMaxAndMin(QPainter &) override { steps.push_back("drawMaxAndMin"); }
    void drawNowPrice(QPainter &) override { steps.push_back("drawNowPrice"); }
    void drawCrossLineText(QPainter &, QSizeF) override { steps.push_back("drawCrossLineText"); }
};

void paintOnce(RecordingPainter &painter)
{
    // The pixels stay uninitialised, which does not matter as no test reads them. The painter is
    // declared after the image and so ends first, as QPainter needs its device alive.
    QImage image(1000, 550, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(1000, 550));
}

const std::vector<std::string> kSeriesSteps{"initChartRenderer", "drawBg",       "drawGrid",     "drawChart",
                                            "drawVerticalText",  "drawDate",     "drawText",     "drawMaxAndMin",
                                            "drawNowPrice"};

TEST(BaseChartPainterTest, AnAbsentOrEmptySeriesDrawsTheBackgroundAndTheGridOnly)
{
    for (const KLineListPtr &candles : {KLineListPtr{}, frameCandles(0)}) {
        RecordingPainter painter(candles, ChartStyle{}, ChartViewState{});
        paintOnce(painter);
        EXPECT_EQ(painter.steps, (std::vector<std::string>{"initChartRenderer", "drawBg", "drawGrid"}));
        EXPECT_FALSE(painter.maxScrollOffset().has_value());
    }
}

TEST(BaseChartPainterTest, StepsFollowTheViewState)
{
    struct Case {
        const char *name;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*change)(ChartViewState &);
        std::vector<std::string> steps;
    };
    // The cross line's text comes last, so it lands on top of what was drawn before it.
    auto withCrossLine = kSeriesSteps;
    withCrossLine.push_back("drawCrossLineText");
    auto withoutMaxAndMin = kSeriesSteps;
    std::erase(withoutMaxAndMin, "drawMaxAndMin");
    const std::vector<Case> cases{
        {"plain", [](ChartViewState &) {}, kSeriesSteps},
        {"long press", [](ChartViewState &view) { view.isLongPress = true; }, withCrossLine},
        {"tap with the info window", [](ChartViewState &view) { view.isOnTap = view.isTapShowInfoDialog = true; },
         withCrossLine},
        {"tap without the info window", [](ChartViewState &view) { view.isOnTap = true; }, kSeriesSteps},
        {"time viewport",
         [](ChartViewState &view) { view.timeViewport = ChartTimeViewport(1704067200000, 1704070800000, 1, 20); },
         withoutMaxAndMin},
    };
    for (const Case &c : cases) {
        // View and painter are made anew for each case, because a change would carry over and the
        // step list only grows.
        ChartViewState view;
        c.change(view);
        RecordingPainter painter(frameCandles(30), ChartStyle{}, view);
        paintOnce(painter);
        EXPECT_EQ(painter.steps, c.steps) << c.name;
    }
}

TEST(BaseChartPainterTest, TheFrameIsLaidOutAndClippedBeforeAnythingIsDrawn)
{
    RecordingPainter painter(frameCandles(30), ChartStyle{}, ChartViewState{});
    paintOnce(painter);

    EXPECT_TRUE(painter.laidOutBeforeRenderers);
    EXPECT_EQ(painter.clipAtBackground, QRectF(0, 0, 1000, 550));
    // The header shows the newest candle from x 5.
    EXPECT_EQ(painter.textCandleTime, 1704067200000 + 29 * 60000);
    EXPECT_EQ(painter.textX, 5);
    // 30 candles of 11 take 330 of 1000, so there is nothing to scroll: the limit is 0, not the
    // missing value an empty series gives.
    EXPECT_EQ(painter.maxScrollOffset(), 0.0);
    EXPECT_TRUE(painter.shouldRepaint(painter));
}

} // namespace
} // namespace tavrin
