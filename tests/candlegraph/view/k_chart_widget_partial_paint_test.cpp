#include "candlegraph/view/k_chart_widget.h"

#include "k_chart_test_support.h"

#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tavrin {
namespace {

// A wave of candles with moving averages, volume averages and MACD values,
// whose highest and lowest prices lie well before the newest candle.
KLineListPtr waveCandles(int count)
{
    auto list = std::make_shared<KLineList>();
    double previous = 100;
    for (int i = 0; i < count; ++i) {
        const double close = 100 + 6 * std::sin(i / 9.0) + 0.4 * std::sin(i * 1.7);
        auto candle = std::make_shared<KLineEntity>(KLineEntity::fromCustom(
            test::kFrameFirstTime + i * test::kFrameMinute, previous, std::max(previous, close) + 0.3,
            std::min(previous, close) - 0.3, close, 100 + (i * 37) % 50));
        candle->maValues = std::vector<double>{close - 0.5, close + 0.2, close + 0.8};
        candle->volumeMa5 = 110 + (i % 7);
        candle->volumeMa10 = 115 + (i % 5);
        candle->macdLine = std::sin(i / 5.0);
        candle->macdSignal = std::sin(i / 5.0 - 0.4);
        candle->macdHistogram = *candle->macdLine - *candle->macdSignal;
        previous = close;
        list->push_back(std::move(candle));
    }
    return list;
}

// The chart on a host with a background of its own, as the desktop panels
// place it; records the region of every frame the chart paints.
class PartialPaintHost : public QObject {
public:
    explicit PartialPaintHost(KChartInputs inputs)
    {
        host.resize(900, 520);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, QColor(0x22, 0x44, 0x66));
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        chart = new KChartWidget(std::move(inputs), &host);
        layout->addWidget(chart);
        chart->installEventFilter(this);
        host.installEventFilter(this);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        settle();
    }

    // Delivers the pending repaint to the window's backing store.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // What the window shows now.
    QImage shown() const
    {
        return host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == chart && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        if (watched == &host && event->type() == QEvent::Paint)
            ++hostPaints;
        return false;
    }
    double paintedShare() const
    {
        double area = 0;
        for (const QRect &rect : painted)
            area += double(rect.width()) * rect.height();
        return area / (double(chart->width()) * chart->height());
    }

    QWidget host;
    KChartWidget *chart = nullptr;
    QRegion painted;
    int hostPaints = 0;
};

// What a new chart view shows for the same inputs: its first frame is
// painted whole.
QImage wholeFrame(const KChartWidget &chart)
{
    PartialPaintHost fresh(chart.inputs());
    if (fresh.host.size() != chart.parentWidget()->size()) {
        fresh.host.resize(chart.parentWidget()->size());
        fresh.settle();
    }
    return fresh.shown();
}

using test::differingPixels;

struct PartialPaintCase {
    const char *name;
    bool isLine;
    // See-through backgrounds let the host's surface through, as on the
    // desktop panels.
    std::vector<quint32> background;
};

// Candles and a line, each on an opaque and on a see-through background.
const std::vector<PartialPaintCase> &liveShapes()
{
    static const std::vector<PartialPaintCase> shapes{
        {"candles on an opaque background", false, {0xff18191d, 0xff18191d}},
        {"candles on a see-through background", false, {0x00000000, 0x40101820}},
        {"line on an opaque background", true, {0xff18191d, 0xff202830}},
        {"line on a see-through background", true, {0x00000000}},
    };
    return shapes;
}

// A live chart's inputs over the candles: moving averages over them and a
// MACD pane, no info window.
KChartInputs liveInputs(KLineListPtr candles, bool isLine, std::vector<quint32> background)
{
    KChartInputs inputs;
    inputs.candles = std::move(candles);
    inputs.isLine = isLine;
    inputs.mainState = MainState::MA;
    inputs.secondaryState = SecondaryState::MACD;
    inputs.chartColors.backgroundColors = std::move(background);
    inputs.verticalTextAlignment = VerticalTextAlignment::right;
    inputs.showInfoDialog = false;
    return inputs;
}

// A live chart of a wave's first 160 candles, for the later ones to land
// in its front margin a slot at a time.
struct LandingStart {
    std::shared_ptr<KLineList> candles;
    KChartInputs inputs;
    double spacing = 0;
};
LandingStart landingStart(const KLineList &wave, const PartialPaintCase &shape)
{
    auto candles = std::make_shared<KLineList>(wave.begin(), wave.begin() + 160);
    KChartInputs inputs = liveInputs(candles, shape.isLine, shape.background);
    const double spacing = inputs.chartStyle.candleSpacing;
    return {std::move(candles), std::move(inputs), spacing};
}

TEST(KChartWidgetPartialPaint, LiveCandleFramesRepaintLittleAndLookLikeWholeFrames)
{
    for (const PartialPaintCase &shape : liveShapes()) {
        SCOPED_TRACE(shape.name);
        KLineListPtr candles = waveCandles(160);
        KChartInputs inputs = liveInputs(candles, shape.isLine, shape.background);
        PartialPaintHost view(inputs);
        ASSERT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);

        KLineEntity &newest = *candles->back();
        const double open = newest.open;
        // Each step moves the newest candle as a live tick does, within the
        // prices in view; then one step lifts its high above every other
        // price, which moves the whole price scale, then a new candle opens.
        struct Step {
            double close;
            double high;
            bool rescaled;
        };
        const std::vector<Step> steps{{open + 0.1, newest.high, false}, {open - 0.2, newest.high, false},
                                      {open + 0.25, newest.high, false}, {open - 0.05, newest.high, false},
                                      {open + 0.15, 140, true},          {open + 0.2, 140, false}};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            newest.close = steps[i].close;
            newest.high = steps[i].high;
            newest.low = std::min(newest.low, newest.close);
            newest.maValues = std::vector<double>{newest.close - 0.4, newest.close + 0.1, newest.close + 0.7};
            newest.macdHistogram = *newest.macdHistogram + 0.05;
            view.painted = QRegion();
            const quint64 laidOut = view.chart->framesLaidOut();
            view.chart->setInputs(inputs);
            view.settle();
            EXPECT_EQ(view.chart->framesLaidOut(), laidOut + 1) << "the frame compared is the frame painted";
            if (steps[i].rescaled)
                EXPECT_GT(view.paintedShare(), 0.99);
            else
                EXPECT_LT(view.paintedShare(), 0.5);
            EXPECT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);
        }
        candles->push_back(std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(newest.time + test::kFrameMinute, newest.close, newest.close + 0.1,
                                    newest.close - 0.1, newest.close, 0)));
        view.painted = QRegion();
        view.chart->setInputs(inputs);
        view.settle();
        EXPECT_GT(view.paintedShare(), 0.99);
        EXPECT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);
    }
}

// A newest candle easing past every price in view, as a live quote moves
// it: the frame it starts in is painted whole, at the range of where it
// ends; its steps inside that range (the highest price's label following
// its wick) and its end repaint little and look like whole frames.
TEST(KChartWidgetPartialPaint, ACandleEasingPastThePricesInViewRescalesOnceAndEasesInsideTheRange)
{
    for (const bool isLine : {false, true}) {
        SCOPED_TRACE(isLine ? "line" : "candles");
        KLineListPtr candles = waveCandles(160);
        KChartInputs inputs = liveInputs(candles, isLine, {0xff18191d, 0xff18191d});
        PartialPaintHost view(inputs);

        KLineEntity &newest = *candles->back();
        const double low = newest.low;
        // Every other price in view lies below 107.
        const KLineEntity::PriceSpan target{118, low};
        struct Step {
            double high;
            bool easing;
            bool rescaled;
        };
        const std::vector<Step> steps{{110, true, true}, {115, true, false}, {117.5, true, false}, {118, false, false}};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            // The close stays: the last price's rows hold none of the
            // highest price's label.
            newest.high = steps[i].high;
            newest.easingTo = steps[i].easing ? std::optional(target) : std::nullopt;
            view.painted = QRegion();
            view.chart->setInputs(inputs);
            view.settle();
            const ValueRange &range = view.chart->painter()->ranges().main;
            EXPECT_DOUBLE_EQ(range.top, target.high) << "the range is where the candle ends";
            if (steps[i].rescaled)
                EXPECT_GT(view.paintedShare(), 0.99);
            else
                EXPECT_LT(view.paintedShare(), 0.5);
            EXPECT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);
        }
    }
}

// A see-through chart told its host's flat surface paints that surface
// itself: it looks as it does over the host's own paint, frame after
// frame, and the host is painted no more with the chart's frames.
TEST(KChartWidgetPartialPaint, AChartPaintingItsHostsSurfaceLooksAsOverTheHostAndLeavesTheHostUnpainted)
{
    for (const bool isLine : {false, true}) {
        SCOPED_TRACE(isLine ? "line" : "candles");
        KLineListPtr candles = waveCandles(160);
        KChartInputs inputs;
        inputs.candles = candles;
        inputs.isLine = isLine;
        inputs.chartColors.backgroundColors = {0x00000000, 0x00000000};
        inputs.verticalTextAlignment = VerticalTextAlignment::right;
        inputs.showInfoDialog = false;
        PartialPaintHost overHost(inputs);
        // The host's own colour (see PartialPaintHost).
        inputs.surfaceColor = 0xff224466;
        PartialPaintHost onSurface(inputs);
        EXPECT_FALSE(overHost.chart->testAttribute(Qt::WA_OpaquePaintEvent));
        EXPECT_TRUE(onSurface.chart->testAttribute(Qt::WA_OpaquePaintEvent));
        ASSERT_EQ(differingPixels(onSurface.shown(), overHost.shown()), 0);

        KLineEntity &newest = *candles->back();
        const double open = newest.open;
        for (const double close : {open + 0.1, open - 0.2, open + 0.25}) {
            SCOPED_TRACE(close);
            newest.close = close;
            for (PartialPaintHost *view : {&overHost, &onSurface}) {
                view->painted = QRegion();
                view->hostPaints = 0;
                view->chart->setInputs(view == &onSurface ? inputs : overHost.chart->inputs());
                view->settle();
                EXPECT_GT(view->painted.rectCount(), 0);
                EXPECT_LT(view->paintedShare(), 0.5);
            }
            EXPECT_GT(overHost.hostPaints, 0);
            EXPECT_EQ(onSurface.hostPaints, 0);
            EXPECT_EQ(differingPixels(onSurface.shown(), overHost.shown()), 0);
        }
    }
}

// A live line's inputs over samples a second apart: the line alone over
// the volume pane, the window's right edge 48 pixels past the newest.
KChartInputs liveLineInputs(KLineListPtr samples)
{
    KChartInputs inputs;
    inputs.candles = std::move(samples);
    inputs.isLine = true;
    inputs.mainState = MainState::NONE;
    inputs.secondaryState = SecondaryState::NONE;
    inputs.chartColors.backgroundColors = {0xfff4f6fa, 0xfff4f6fa};
    inputs.verticalTextAlignment = VerticalTextAlignment::right;
    inputs.showInfoDialog = false;
    inputs.xFrontPadding = 48;
    return inputs;
}

// A live line in a time window is painted whole every frame, straight over
// the kept ground: after each change the view shows what a new view shows.
TEST(KChartWidgetPartialPaint, ALiveLineInATimeWindowLooksLikeANewViewAfterEveryChange)
{
    auto samples = std::make_shared<KLineList>(*waveCandles(90));
    for (std::size_t i = 0; i < samples->size(); ++i)
        (*samples)[i]->time = test::kFrameFirstTime + qint64(i) * 1000;
    KChartInputs inputs = liveLineInputs(samples);
    double start = double(test::kFrameFirstTime) + 30000;
    const auto window = [&start](double low, double high) {
        return ChartTimeViewport(start, start + 60000, low, high);
    };
    inputs.timeViewport = window(90, 110);
    PartialPaintHost view(inputs);
    ASSERT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);

    struct Step {
        const char *name;
        std::function<void()> change;
    };
    const std::vector<Step> steps{
        {"the window slides", [&] { start += 16.7; inputs.timeViewport = window(90, 110); }},
        {"a new sample", [&] {
             auto next = std::make_shared<KLineEntity>(KLineEntity::copy(*samples->back()));
             next->time += 1000;
             next->close += 1.5;
             samples->push_back(std::move(next));
             inputs.candles = std::make_shared<KLineList>(*samples);
         }},
        {"the price span glides", [&] { inputs.timeViewport = window(88, 113); }},
        {"the colour scheme changes", [&] {
             inputs.chartColors.backgroundColors = {0xff15171c, 0xff15171c};
             inputs.chartColors.defaultTextColor = 0xffa0a8b8;
             inputs.chartColors.gridColor = 0xff2a2d34;
         }},
        {"the view is resized", [&] { view.host.resize(760, 430); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        view.chart->setInputs(inputs);
        view.settle();
        EXPECT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);
    }
}

// A live line's frames mostly label the same scales as the frame before:
// the price pane's axis labels and the volume pane's are each laid out
// again only when their pane, their scale or the look changes, and the
// last price's label, moving over them, still hides the one it covers.
// Each frame looks like a new view's.
TEST(KChartWidgetPartialPaint, ALiveLineLaysItsAxisLabelsOutAgainOnlyWhenTheyChange)
{
    auto samples = std::make_shared<KLineList>(*waveCandles(90));
    for (std::size_t i = 0; i < samples->size(); ++i) {
        (*samples)[i]->time = test::kFrameFirstTime + qint64(i) * 1000;
        // One volume throughout: the volume pane's scale stays while the
        // window slides.
        (*samples)[i]->vol = 120;
    }
    // The last price's label stands half over the price label of 100.27,
    // which it hides.
    samples->back()->close = 100.65;
    KChartInputs inputs = liveLineInputs(samples);
    double start = double(test::kFrameFirstTime) + 30000;
    double low = 90;
    double high = 110;
    const auto window = [&] { return ChartTimeViewport(start, start + 60000, low, high); };
    inputs.timeViewport = window();
    PartialPaintHost view(inputs);
    // The price pane's and the volume pane's.
    ASSERT_EQ(view.chart->axisLabelsLaidOut(), 2);
    const auto newest = [&](double close, double vol = 120) {
        auto next = std::make_shared<KLineEntity>(KLineEntity::copy(*samples->back()));
        next->time += 1000;
        next->close = close;
        next->vol = vol;
        samples->push_back(std::move(next));
        inputs.candles = std::make_shared<KLineList>(*samples);
    };

    struct Step {
        const char *name;
        std::function<void()> change;
        // How many of the two panes' labels are laid out again.
        int laidOutAgain;
    };
    const std::vector<Step> steps{
        {"the window slides", [&] { start += 16.7; inputs.timeViewport = window(); }, 0},
        {"it slides again", [&] { start += 16.7; inputs.timeViewport = window(); }, 0},
        {"a new price lower, clear of the labels", [&] { newest(96.8); }, 0},
        {"the last price climbs half over another label", [&] { newest(105.8); }, 0},
        {"more volume rescales the volume pane", [&] { newest(105.8, 180); }, 1},
        {"the price span glides", [&] { low = 88; high = 113; inputs.timeViewport = window(); }, 1},
        {"the window slides over the new span", [&] { start += 16.7; inputs.timeViewport = window(); }, 0},
        {"the colour scheme changes", [&] {
             inputs.chartColors.backgroundColors = {0xff15171c, 0xff15171c};
             inputs.chartColors.defaultTextColor = 0xffa0a8b8;
             inputs.chartColors.gridColor = 0xff2a2d34;
         }, 2},
        {"the view is resized", [&] { view.host.resize(760, 430); }, 2},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const qint64 before = view.chart->axisLabelsLaidOut();
        step.change();
        view.chart->setInputs(inputs);
        view.settle();
        EXPECT_EQ(view.chart->axisLabelsLaidOut(), before + step.laidOutAgain);
        EXPECT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);
    }
}

// The replay's new candle: it lands while the front margin shrinks by its
// slot, so every earlier candle stays where it stood. The frame repaints
// the new candle's column, its headers and labels (the whole view only
// when a scale moves); the margin's glide that follows moves every candle
// and repaints the view. Each frame looks like a new view's.
TEST(KChartWidgetPartialPaint, ACandleLandingInTheShrinkingFrontMarginRepaintsItsColumn)
{
    const KLineListPtr wave = waveCandles(172);
    for (const PartialPaintCase &shape : liveShapes()) {
        SCOPED_TRACE(shape.name);
        auto [candles, inputs, spacing] = landingStart(*wave, shape);
        PartialPaintHost view(inputs);
        int partial = 0;
        // Landings one after another walk the newest candle across the
        // margin and past the right edge's date line; every third glides.
        for (int landed = 1; landed <= 12; ++landed) {
            SCOPED_TRACE(testing::Message() << "candle " << landed);
            const PaneValueRanges::Scales before = view.chart->painter()->ranges().scales();
            candles->push_back((*wave)[std::size_t(159 + landed)]);
            inputs.xFrontPadding -= spacing;
            view.painted = QRegion();
            view.chart->setInputs(inputs);
            view.settle();
            if (view.chart->painter()->ranges().scales() == before) {
                ++partial;
                EXPECT_LT(view.paintedShare(), 0.5);
            } else {
                EXPECT_GT(view.paintedShare(), 0.99);
            }
            EXPECT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);
            if (landed % 3 != 0)
                continue;
            inputs.xFrontPadding += spacing / 2;
            view.painted = QRegion();
            view.chart->setInputs(inputs);
            view.settle();
            EXPECT_GT(view.paintedShare(), 0.99);
            EXPECT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);
        }
        EXPECT_GE(partial, 6) << "most landings keep the scales";
    }
}

// A replay's glide: fractional steps of the front margin (painted whole),
// landings (their columns) and ticks of the growing candle. The frame laid
// out to be compared with the last one is the one painted, and its record
// is made once, when it is laid out.
TEST(KChartWidgetPartialPaint, AGlidesFramesAreEachRecordedOnceAndLookLikeNewViews)
{
    const KLineListPtr wave = waveCandles(166);
    for (const PartialPaintCase &shape : liveShapes()) {
        SCOPED_TRACE(shape.name);
        auto [candles, inputs, spacing] = landingStart(*wave, shape);
        PartialPaintHost view(inputs);
        const auto frame = [&](const char *step) {
            SCOPED_TRACE(step);
            const quint64 recorded = view.chart->framesRecorded();
            const quint64 laidOut = view.chart->framesLaidOut();
            view.painted = QRegion();
            view.chart->setInputs(inputs);
            view.settle();
            EXPECT_FALSE(view.painted.isEmpty());
            EXPECT_EQ(view.chart->framesLaidOut(), laidOut + 1);
            EXPECT_EQ(view.chart->framesRecorded(), recorded + 1);
            EXPECT_EQ(differingPixels(view.shown(), wholeFrame(*view.chart)), 0);
        };
        for (int landed = 1; landed <= 6; ++landed) {
            SCOPED_TRACE(testing::Message() << "candle " << landed);
            candles->push_back(std::make_shared<KLineEntity>(*(*wave)[std::size_t(159 + landed)]));
            inputs.xFrontPadding -= spacing;
            frame("landing");
            for (const double step : {0.784, 0.208, 0.008}) {
                inputs.xFrontPadding += spacing * step;
                frame("glide step");
            }
            KLineEntity &growing = *candles->back();
            growing.close += 0.05;
            growing.high = std::max(growing.high, growing.close);
            frame("tick");
        }
    }
}

TEST(KChartWidgetPartialPaint, InputsThatChangeNothingPaintNothing)
{
    KChartInputs inputs;
    inputs.candles = waveCandles(120);
    inputs.secondaryState = SecondaryState::NONE;
    PartialPaintHost view(inputs);
    view.painted = QRegion();
    // The same candles handed again, also as a new list of the same candles.
    view.chart->setInputs(inputs);
    inputs.candles = std::make_shared<const KLineList>(*inputs.candles);
    view.chart->setInputs(inputs);
    view.settle();
    EXPECT_TRUE(view.painted.isEmpty());
    // A change of the look is painted whole.
    inputs.hideGrid = true;
    view.chart->setInputs(inputs);
    view.settle();
    EXPECT_GT(view.paintedShare(), 0.99);
}

// A view in a scroll area that shows its top part: a frame remade whole
// paints only what shows, and the rest as it scrolls into view, as a whole
// frame shows it.
TEST(KChartWidgetPartialPaint, AViewPartlyInSightPaintsTheRestAsItComesIntoView)
{
    for (const bool isLine : {false, true}) {
        SCOPED_TRACE(isLine ? "line" : "candles");
        KChartInputs inputs;
        inputs.candles = waveCandles(160);
        inputs.isLine = isLine;
        inputs.mainState = MainState::MA;
        inputs.secondaryState = SecondaryState::MACD;
        inputs.showInfoDialog = false;
        PartialPaintHost view(inputs);
        QScrollArea area;
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.host.setFixedSize(900, 520);
        area.setWidget(&view.host);
        area.resize(900, 160);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        view.settle();

        // A change of the look remakes every pane.
        inputs.hideGrid = true;
        view.chart->setInputs(inputs);
        view.settle();

        const QImage whole = wholeFrame(*view.chart);
        for (const int scrolled : {180, 360}) {
            SCOPED_TRACE(scrolled);
            area.verticalScrollBar()->setValue(scrolled);
            view.settle();
            const QImage shown = area.screen()->grabWindow(area.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(differingPixels(shown, whole.copy(0, scrolled, 900, 160)), 0);
        }
        area.takeWidget();
    }
}

} // namespace
} // namespace tavrin
