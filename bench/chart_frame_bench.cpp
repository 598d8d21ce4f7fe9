// One frame of the candlestick chart on a software raster: a 1920x1080
// image, 2,000 visible candles of a 100,000-candle series, three moving
// averages in the main pane, and the volume and MACD panes below.
//   ChartRepaint        a new painter over the same view, painted (what
//                       every rebuild of the chart view does)
//   ChartScrollOneCandle the view scrolled by one candle each frame
//   ChartRepaintWithOverlays the same frame with the selection cross line,
//                       the now-price line, 40 trade markers (one hovered
//                       with its card, one revealing), three drawings, a
//                       preview and the hover cursor
//   ChartLiveLineWhole  the desktop trade chart (1006x449, the close line,
//                       the volume pane, 90 candles in view) while its newest
//                       candle moves: the whole view painted each frame
//   ChartLiveLinePartial the same frames, each painting only the region that
//                       differs from the frame before (what the chart view
//                       does for a live candle)
//   ChartRealtimeLine/N the run monitor's real-time line (1006x449, 244
//                       samples half a second apart in a 120 s window) as
//                       its window slides 16 ms a frame, at a pixel ratio
//                       of N: the whole view painted each frame
//   ChartRealtimeLineGliding/1 the same while its price range glides up a
//                       little each frame: new price axis labels each
//                       frame
//   QtChartsRepaint     Qt Charts' QCandlestickSeries with the same 2,000
//                       candles rendered into the same image
//   QtChartsScrollOneCandle its axes moved by one candle, laid out and
//                       rendered
//   QtChartsRepaintSameLayers Qt Charts drawing every layer the chart frame
//                       draws, in the same panes: the candles and the three
//                       moving averages, the volume bars with their two
//                       averages, and the MACD histogram with its two lines
// Each whole-frame case also reports its worst 1 % of frames ("worst 1% ms").
// Goal: a chart frame in at most 4 ms, and at least 10 times faster than
// Qt Charts in the same run. Run from `make bench`:
// build-bench/bench/chart_frame_bench.

#include "candlegraph/renderer/chart_frame_record.h"
#include "candlegraph/renderer/chart_painter.h"
#include "candlegraph/renderer/chart_frame_geometry.h"
#include "candlegraph/chart_time_viewport.h"

#include "qt_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tavrin {
namespace {

constexpr int kSeries = 100000;
constexpr int kVisible = 2000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The slot that fits 2,000 candles across the view.
constexpr double kSpacing = double(kWidth) / kVisible;

// Running average of the last period values, 0 until there are enough.
class RollingMean {
public:
    explicit RollingMean(int period) : period_(period) {}
    double push(double value, const std::vector<double> &history)
    {
        sum_ += value;
        if (static_cast<int>(history.size()) > period_)
            sum_ -= history[history.size() - 1 - period_];
        return static_cast<int>(history.size()) >= period_ ? sum_ / period_ : 0;
    }

private:
    int period_;
    double sum_ = 0;
};

// Exponential average seeded with the first value.
class Ema {
public:
    explicit Ema(int period) : alpha_(2.0 / (period + 1)) {}
    double push(double value)
    {
        value_ = seeded_ ? value_ + alpha_ * (value - value_) : value;
        seeded_ = true;
        return value_;
    }

private:
    double alpha_;
    double value_ = 0;
    bool seeded_ = false;
};

// A deterministic walk with its MA5/10/30, volume averages and MACD, as a
// study reply would have filled them in.
std::shared_ptr<const KLineList> series()
{
    auto list = std::make_shared<KLineList>();
    list->reserve(kSeries);
    std::vector<double> closes;
    std::vector<double> volumes;
    closes.reserve(kSeries);
    volumes.reserve(kSeries);
    std::array<RollingMean, 3> ma{RollingMean(5), RollingMean(10), RollingMean(30)};
    std::array<RollingMean, 2> volumeMa{RollingMean(5), RollingMean(10)};
    Ema fast(12);
    Ema slow(26);
    Ema signal(9);
    double price = 27123.45;
    for (int i = 0; i < kSeries; ++i) {
        const double open = price;
        price += std::sin(i * 0.013) * 12 + double((qint64(i) * 7919) % 201 - 100) * 0.35;
        const double close = price;
        const double volume = 40 + double((qint64(i) * 104729) % 900);
        auto candle = std::make_shared<KLineEntity>(KLineEntity::fromCustom(
            1704067200000 + qint64(i) * 60000, open, std::max(open, close) + 9.5, std::min(open, close) - 11.25,
            close, volume));
        closes.push_back(close);
        volumes.push_back(volume);
        std::vector<double> averages;
        for (RollingMean &mean : ma)
            averages.push_back(mean.push(close, closes));
        candle->maValues = averages;
        candle->volumeMa5 = volumeMa[0].push(volume, volumes);
        candle->volumeMa10 = volumeMa[1].push(volume, volumes);
        const double line = fast.push(close) - slow.push(close);
        const double sig = signal.push(line);
        candle->macdLine = line;
        candle->macdSignal = sig;
        candle->macdHistogram = line - sig;
        list->push_back(std::move(candle));
    }
    return list;
}

const std::shared_ptr<const KLineList> &sharedSeries()
{
    static const std::shared_ptr<const KLineList> candles = series();
    return candles;
}

// Each frame's wall time, for the worst 1 % beside the mean.
class FrameTimes {
public:
    void start() { timer_.start(); }
    void stop() { ms_.push_back(double(timer_.nsecsElapsed()) / 1e6); }
    void report(benchmark::State &state)
    {
        if (ms_.empty())
            return;
        std::sort(ms_.begin(), ms_.end());
        state.counters["worst 1% ms"] = ms_[std::min(ms_.size() - 1, std::size_t(double(ms_.size()) * 0.99))];
    }

private:
    QElapsedTimer timer_;
    std::vector<double> ms_;
};

ChartPainterSetup frameSetup(double scrollX)
{
    ChartPainterSetup setup;
    setup.candles = sharedSeries();
    setup.chartStyle.candleSpacing = kSpacing;
    setup.chartStyle.candleBodyWidth = kSpacing * 0.7;
    setup.chartStyle.candleWickWidth = 0.3;
    setup.chartStyle.volumeBarWidth = kSpacing * 0.7;
    setup.chartStyle.macdBarWidth = kSpacing * 0.4;
    setup.view.mainState = MainState::MA;
    setup.view.secondaryState = SecondaryState::MACD;
    setup.view.maVisibleList = {true, true, true};
    setup.view.scrollX = scrollX;
    setup.maDayList = {5, 10, 30};
    return setup;
}

void paintFrame(QImage &image, double scrollX)
{
    ChartPainter painter(frameSetup(scrollX));
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(kWidth, kHeight));
}

// The newest candles carry markers every 50 candles; the drawings span
// the visible window.
ChartPainterSetup overlaySetup()
{
    ChartPainterSetup setup = frameSetup(0);
    const KLineList &candles = *sharedSeries();
    setup.view.isLongPress = true;
    setup.view.selectX = kWidth / 2.0;
    for (int i = 0; i < 40; ++i) {
        const KLineEntity &candle = *candles[kSeries - 1 - i * 50];
        ChartTradeMarker marker;
        marker.id = QString::number(i);
        marker.time = candle.time;
        marker.price = candle.close;
        marker.isBuy = i % 2 == 0;
        marker.color = marker.isBuy ? 0xff2ebd85 : 0xfff6465d;
        marker.detail = QStringLiteral("0.25 @ %1").arg(candle.close, 0, 'f', 2);
        marker.reveal = i == 1 ? 0.4 : 1.0;
        setup.tradeMarkers.push_back(std::move(marker));
    }
    const KLineEntity &hovered = *candles[kSeries - 1 - 20 * 50];
    const qint64 start = candles[kSeries - kVisible + 100]->time;
    const qint64 end = candles[kSeries - 200]->time;
    const double low = hovered.close - 400;
    const double high = hovered.close + 400;
    setup.drawings = {{ChartDrawTool::trendLine, {start, low}, ChartDrawAnchor{end, high}},
                      {ChartDrawTool::horizontalLine, {end, hovered.close}, std::nullopt},
                      {ChartDrawTool::verticalLine, {start, low}, std::nullopt}};
    setup.tool = ChartDrawTool::trendLine;
    setup.hoverAnchor = ChartDrawAnchor{candles[kSeries - 600]->time, high};
    setup.previewObject = ChartDrawObject{ChartDrawTool::trendLine, {start, high}, setup.hoverAnchor};
    return setup;
}

void ChartRepaint(benchmark::State &state)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    paintFrame(image, 0);
    FrameTimes times;
    for (auto _ : state) {
        times.start();
        paintFrame(image, 0);
        benchmark::DoNotOptimize(image.constBits());
        times.stop();
    }
    times.report(state);
}
BENCHMARK(ChartRepaint)->Unit(benchmark::kMillisecond);

void ChartScrollOneCandle(benchmark::State &state)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    FrameTimes times;
    for (auto _ : state) {
        times.start();
        paintFrame(image, (step++ % 2) * kSpacing);
        benchmark::DoNotOptimize(image.constBits());
        times.stop();
    }
    times.report(state);
}
BENCHMARK(ChartScrollOneCandle)->Unit(benchmark::kMillisecond);

void ChartRepaintWithOverlays(benchmark::State &state)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const ChartPainterSetup setup = overlaySetup();
    // The hover position is the hovered marker's point, known after a paint.
    ChartPainterSetup hoveredSetup = setup;
    {
        ChartPainter placing(setup);
        QPainter canvas(&image);
        placing.paint(canvas, QSizeF(kWidth, kHeight));
        hoveredSetup.hoverPosition = placing.tradeMarkerOffset(setup.tradeMarkers[20]);
    }
    FrameTimes times;
    for (auto _ : state) {
        times.start();
        {
            ChartPainter painter(hoveredSetup);
            QPainter canvas(&image);
            painter.paint(canvas, QSizeF(kWidth, kHeight));
            benchmark::DoNotOptimize(image.constBits());
        }
        times.stop();
    }
    times.report(state);
}
BENCHMARK(ChartRepaintWithOverlays)->Unit(benchmark::kMillisecond);

// The desktop trade chart: the newest 200 candles of the series as a close
// line over a volume pane, on a see-through background, the newest candle's
// close moving a little each frame as a live candle's does.
class LiveLineFrames {
public:
    static constexpr QSize size{1006, 449};

    LiveLineFrames()
    {
        auto candles = std::make_shared<KLineList>();
        const KLineList &all = *sharedSeries();
        for (int i = kSeries - 200; i < kSeries; ++i)
            candles->push_back(std::make_shared<KLineEntity>(KLineEntity::copy(*all[i])));
        newest_ = candles->back();
        openClose_ = newest_->close;
        setup_.candles = candles;
        // The desktop chart's style.
        ChartStyle &style = setup_.chartStyle;
        style.topPadding = 34;
        style.bottomPadding = 24;
        style.paneTopPadding = 10;
        style.candleSpacing = 10;
        style.candleBodyWidth = 7.4;
        style.candleWickWidth = 1.2;
        style.volumeBarWidth = 7.4;
        style.nowPriceDashLength = 2;
        style.nowPriceDashGap = 3;
        style.lineStrokeWidth = style.minLineStrokeWidth = style.maxLineStrokeWidth = 2;
        style.gridRows = 6;
        style.gridColumns = 8;
        setup_.view.isLine = true;
        setup_.view.mainState = MainState::NONE;
        setup_.view.secondaryState = SecondaryState::NONE;
        setup_.view.xFrontPadding = 100;
        setup_.chartColors.backgroundColors = {0x00000000};
        setup_.verticalTextAlignment = VerticalTextAlignment::right;
        setup_.fixedLength = 4;
    }
    // The next position of the newest close, within the prices in view.
    void step() { newest_->close = openClose_ + std::sin(double(step_++) * 0.7) * 2.5; }
    const ChartPainterSetup &setup() const { return setup_; }

private:
    ChartPainterSetup setup_;
    std::shared_ptr<KLineEntity> newest_;
    double openClose_ = 0;
    int step_ = 0;
};

void ChartLiveLineWhole(benchmark::State &state)
{
    LiveLineFrames frames;
    QImage image(LiveLineFrames::size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frames.step();
        image.fill(0xff102030);
        ChartPainter painter(frames.setup());
        QPainter canvas(&image);
        canvas.setRenderHint(QPainter::Antialiasing);
        painter.paint(canvas, QSizeF(LiveLineFrames::size));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(ChartLiveLineWhole)->Unit(benchmark::kMillisecond);

void ChartLiveLinePartial(benchmark::State &state)
{
    LiveLineFrames frames;
    QImage image(LiveLineFrames::size, QImage::Format_ARGB32_Premultiplied);
    // The panes' ink on a clear image, kept between frames.
    QImage panes(LiveLineFrames::size, QImage::Format_ARGB32_Premultiplied);
    const QRectF view(QPointF(0, 0), QSizeF(LiveLineFrames::size));
    std::optional<ChartFrameRecord> previous;
    double share = 0;
    double wholeFrames = 0;
    for (auto _ : state) {
        frames.step();
        ChartPainter painter(frames.setup());
        painter.prepare(view.size());
        const std::optional<ChartFrameChange> changed =
            previous ? previous->changes(ChartFrameRecord::of(painter)) : std::nullopt;
        const QRegion whole(view.toAlignedRect());
        const QRegion region = changed ? changed->view : whole;
        const QRegion columns = changed ? changed->panes : whole;
        for (const QRect &rect : region)
            share += double(rect.width()) * rect.height() / (view.width() * view.height());
        wholeFrames += changed ? 0 : 1;

        {
            QPainter layer(&panes);
            layer.setClipRegion(columns);
            layer.setCompositionMode(QPainter::CompositionMode_Clear);
            layer.fillRect(columns.boundingRect(), Qt::transparent);
            layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
            layer.setRenderHint(QPainter::Antialiasing);
            painter.paint(layer, view.size(), ChartPaintArea(columns, view), ChartLayers::panes);
        }
        QPainter canvas(&image);
        // What the window system does before a widget paints a region.
        canvas.setClipRegion(region);
        canvas.fillRect(view, QColor(0x10, 0x20, 0x30));
        canvas.drawImage(QPointF(0, 0), panes);
        canvas.setRenderHint(QPainter::Antialiasing);
        painter.paint(canvas, view.size(), ChartPaintArea(region, view), ChartLayers::overlays);
        previous = ChartFrameRecord::of(painter);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["painted share"] = share / double(state.iterations());
    state.counters["whole frames"] = wholeFrames / double(state.iterations());
}
BENCHMARK(ChartLiveLinePartial)->Unit(benchmark::kMillisecond);

// The real-time line: the series' last closes as samples 500 ms apart,
// the style and window of the run monitor's live chart.
class RealtimeLineFrames {
public:
    static constexpr QSize size{1006, 449};
    static constexpr int samples = 244;
    static constexpr qint64 windowMs = 120000;

    RealtimeLineFrames()
    {
        auto candles = std::make_shared<KLineList>();
        const KLineList &all = *sharedSeries();
        double low = all.back()->close;
        double high = low;
        for (int i = 0; i < samples; ++i) {
            const double close = all[kSeries - samples + i]->close;
            candles->push_back(std::make_shared<KLineEntity>(
                KLineEntity::fromCustom(first_ + qint64(i) * 500, close, close, close, close, 0)));
            low = std::min(low, close);
            high = std::max(high, close);
        }
        low_ = low;
        high_ = high;
        setup_.candles = candles;
        ChartStyle &style = setup_.chartStyle;
        style.gridRows = 6;
        style.gridColumns = 4;
        style.lineStrokeWidth = style.minLineStrokeWidth = style.maxLineStrokeWidth = 2;
        style.dateTimeFormat = QStringList{QStringLiteral("HH"), QStringLiteral(":"), QStringLiteral("nn"),
                                           QStringLiteral(":"), QStringLiteral("ss")};
        setup_.view.isLine = true;
        setup_.view.mainState = MainState::NONE;
        setup_.view.secondaryState = SecondaryState::NONE;
        setup_.view.volHidden = true;
        setup_.view.xFrontPadding = 48;
        setup_.chartColors.backgroundColors = {0xff102030};
        setup_.chartColors.lineFillTopColor = 0x42307cf0;
        setup_.chartColors.lineFillBottomColor = 0x00307cf0;
        setup_.verticalTextAlignment = VerticalTextAlignment::right;
        setup_.fixedLength = 2;
    }
    // The window a frame later; gliding, its price range a little higher
    // each frame as the run monitor's does while it eases to a new range
    // (the price axis labels are new texts every frame).
    const ChartPainterSetup &step(bool gliding = false)
    {
        const int frame = frame_++;
        const double end = double(first_ + qint64(samples) * 500 + qint64(frame) * 16);
        const double span = (high_ - low_) * 0.1;
        const double shift = gliding ? (high_ - low_) * 0.002 * (frame % 500) : 0;
        setup_.view.timeViewport =
            ChartTimeViewport(end - windowMs, end, low_ - span + shift, high_ + span + shift);
        return setup_;
    }

private:
    ChartPainterSetup setup_;
    qint64 first_ = 1704067200000;
    double low_ = 0;
    double high_ = 0;
    int frame_ = 0;
};

void paintRealtimeLine(benchmark::State &state, bool gliding)
{
    const double ratio = double(state.range(0));
    RealtimeLineFrames frames;
    QImage image(RealtimeLineFrames::size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    FrameTimes times;
    for (auto _ : state) {
        times.start();
        ChartPainter painter(frames.step(gliding));
        QPainter canvas(&image);
        canvas.setRenderHint(QPainter::Antialiasing);
        painter.paint(canvas, QSizeF(RealtimeLineFrames::size));
        canvas.end();
        benchmark::DoNotOptimize(image.constBits());
        times.stop();
    }
    times.report(state);
}
void ChartRealtimeLine(benchmark::State &state) { paintRealtimeLine(state, false); }
BENCHMARK(ChartRealtimeLine)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void ChartRealtimeLineGliding(benchmark::State &state) { paintRealtimeLine(state, true); }
BENCHMARK(ChartRealtimeLineGliding)->Arg(1)->Unit(benchmark::kMillisecond);

// The newest 2,000 candles of the same series in a Qt Charts scene of the
// same size, axes over the visible window.
class QtChartsFrame {
public:
    QtChartsFrame()
    {
        const KLineList &candles = *sharedSeries();
        auto *series = new QCandlestickSeries;
        series->setIncreasingColor(QColor::fromRgba(ChartColors{}.upColor));
        series->setDecreasingColor(QColor::fromRgba(ChartColors{}.downColor));
        for (int i = kSeries - kVisible - 1; i < kSeries; ++i) {
            const KLineEntity &candle = *candles[i];
            series->append(new QCandlestickSet(candle.open, candle.high, candle.low, candle.close,
                                               double(candle.time)));
        }
        chart_.addSeries(series);
        chart_.legend()->hide();
        chart_.createDefaultAxes();
        chart_.setGeometry(0, 0, kWidth, kHeight);
        scene_.addItem(&chart_);
        scene_.setSceneRect(0, 0, kWidth, kHeight);
        window(0);
    }
    ~QtChartsFrame() { scene_.removeItem(&chart_); }

    // Shows the window that ends offset candles before the newest.
    void window(int offset)
    {
        const auto axes = chart_.axes(Qt::Horizontal);
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axes.value(0))) {
            const QStringList names = categories->categories();
            categories->setRange(names[names.size() - kVisible - offset], names[names.size() - 1 - offset]);
        }
        QCoreApplication::processEvents();
    }
    void render(QImage &image)
    {
        QPainter canvas(&image);
        scene_.render(&canvas, QRectF(0, 0, kWidth, kHeight), QRectF(0, 0, kWidth, kHeight));
    }

private:
    QGraphicsScene scene_;
    QChart chart_;
};

// Qt Charts rendering a frame of the scene again and again, each timed.
template <typename Frame>
void repaintQtCharts(benchmark::State &state)
{
    Frame frame;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    frame.render(image);
    FrameTimes times;
    for (auto _ : state) {
        times.start();
        frame.render(image);
        benchmark::DoNotOptimize(image.constBits());
        times.stop();
    }
    times.report(state);
}

void QtChartsRepaint(benchmark::State &state)
{
    repaintQtCharts<QtChartsFrame>(state);
}
BENCHMARK(QtChartsRepaint)->Unit(benchmark::kMillisecond);

void QtChartsScrollOneCandle(benchmark::State &state)
{
    QtChartsFrame frame;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    FrameTimes times;
    for (auto _ : state) {
        times.start();
        frame.window(step++ % 2);
        frame.render(image);
        benchmark::DoNotOptimize(image.constBits());
        times.stop();
    }
    times.report(state);
}
BENCHMARK(QtChartsScrollOneCandle)->Unit(benchmark::kMillisecond);

// The layers of `paintFrame` as Qt Charts draws them: one chart per pane,
// each over the pane's rows of the chart frame, the series sharing the
// candles' index as their horizontal axis.
class QtChartsLayersFrame {
public:
    QtChartsLayersFrame()
    {
        ChartPainter layout(frameSetup(0));
        layout.prepare(QSizeF(kWidth, kHeight));
        const ChartFrameGeometry &geometry = layout.frame();
        const KLineList &candles = *sharedSeries();
        const int first = kSeries - kVisible - 1;
        auto *bodies = new QCandlestickSeries;
        bodies->setIncreasingColor(QColor::fromRgba(ChartColors{}.upColor));
        bodies->setDecreasingColor(QColor::fromRgba(ChartColors{}.downColor));
        std::array<QLineSeries *, 3> averages{new QLineSeries, new QLineSeries, new QLineSeries};
        auto *rising = new QBarSet(QString());
        auto *volumeFast = new QLineSeries;
        auto *volumeSlow = new QLineSeries;
        auto *histogram = new QBarSet(QString());
        auto *macdLine = new QLineSeries;
        auto *macdSignal = new QLineSeries;
        for (int i = first; i < kSeries; ++i) {
            const KLineEntity &candle = *candles[i];
            const double x = i - first;
            bodies->append(new QCandlestickSet(candle.open, candle.high, candle.low, candle.close, x));
            for (std::size_t m = 0; m < averages.size(); ++m)
                averages[m]->append(x, (*candle.maValues)[m]);
            rising->append(candle.vol);
            volumeFast->append(x, candle.volumeMa5.value_or(0));
            volumeSlow->append(x, candle.volumeMa10.value_or(0));
            histogram->append(candle.macdHistogram.value_or(0));
            macdLine->append(x, candle.macdLine.value_or(0));
            macdSignal->append(x, candle.macdSignal.value_or(0));
        }
        auto *volume = new QBarSeries;
        volume->append(rising);
        auto *macd = new QBarSeries;
        macd->append(histogram);
        addPane(main_, geometry.mainRect(), {bodies, averages[0], averages[1], averages[2]});
        addPane(volume_, geometry.volRect().value_or(QRectF()), {volume, volumeFast, volumeSlow});
        addPane(macd_, geometry.secondaryRect().value_or(QRectF()), {macd, macdLine, macdSignal});
        // The lower panes carry no time labels, as the chart's do not.
        for (QChart *chart : {&volume_, &macd_}) {
            for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
                axis->hide();
        }
        scene_.setSceneRect(0, 0, kWidth, kHeight);
        QCoreApplication::processEvents();
    }
    ~QtChartsLayersFrame()
    {
        for (QChart *chart : {&main_, &volume_, &macd_})
            scene_.removeItem(chart);
    }
    void render(QImage &image)
    {
        QPainter canvas(&image);
        scene_.render(&canvas, QRectF(0, 0, kWidth, kHeight), QRectF(0, 0, kWidth, kHeight));
    }

private:
    void addPane(QChart &chart, const QRectF &pane, std::initializer_list<QAbstractSeries *> series)
    {
        for (QAbstractSeries *one : series)
            chart.addSeries(one);
        chart.legend()->hide();
        chart.createDefaultAxes();
        chart.setMargins(QMargins());
        chart.setGeometry(0, pane.top(), kWidth, pane.height());
        scene_.addItem(&chart);
    }

    QGraphicsScene scene_;
    QChart main_;
    QChart volume_;
    QChart macd_;
};

void QtChartsRepaintSameLayers(benchmark::State &state)
{
    repaintQtCharts<QtChartsLayersFrame>(state);
}
BENCHMARK(QtChartsRepaintSameLayers)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(
        argc, argv,
        {.figures = {{"ChartRepaint", "time", "<= 4 ms", "6-12 ms"},
                     {"ChartRepaintWithOverlays", "time", "<= 4 ms", "6-12 ms"}},
         // Qt Charts' same layers are the chart frame's (candles, averages,
         // volume, MACD), without the overlays only this chart draws.
         .ratios = {{"ChartRepaint", "QtChartsRepaintSameLayers", ">= 10x, the same layers",
                     "2.0-2.5x against the candles alone"},
                    {"ChartRepaint", "QtChartsRepaint", "(the candles alone)", "2.0-2.5x"}}});
}
