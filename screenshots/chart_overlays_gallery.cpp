/*
 * Paints a candle series straight through the chart painter, with no chart widget around it. The
 * series comes from sines and cosines of the candle's index, so each run gives the same prices.
 * The view holds the series and builds a new painter setup at each paint, in the colours of the
 * theme in force. It then paints twice: into a scratch image to learn where one marker lies, and
 * on the widget with the hover placed there.
 */
#include "screenshots/chart_overlays_gallery.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "candlegraph/renderer/chart_painter.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace tavrin {

namespace {

constexpr int kCandles = 220;
constexpr qint64 kFirstTime = 1778400000000;
// In milliseconds, like the candle times: 900000 a bar, so the last candle opens 219 * 900000 =
// 197100000 after the first.
constexpr qint64 kBar = 15 * 60000;

// A fixed fifteen-minute walk around 1.0840 with its MA5, MA10 and MA30,
// its volume averages and its MACD.
KLineListPtr demoCandles()
{
    auto list = std::make_shared<KLineList>();
    double price = 1.08400;
    std::vector<double> closes;
    double fast = price;
    double slow = price;
    double signal = 0;
    for (int i = 0; i < kCandles; ++i) {
        const double open = price;
        // The walk goes on from the unrounded price, so rounding errors don't add up. Candle 0
        // moves by 0.00011 and closes at 1.08411; its high is 1.08419 and its low 1.08388. Both
        // wicks start from the outer end of the body, so the high and low always enclose open and
        // close.
        price += std::sin(i * 0.09) * 0.00022 + std::cos(i * 0.31) * 0.00011;
        const double close = std::round(price * 100000) / 100000;
        const double high = std::max(open, close) + 0.00008 + 0.00004 * std::abs(std::sin(i * 1.7));
        const double low = std::min(open, close) - 0.00008 - 0.00004 * std::abs(std::cos(i * 1.3));
        const double volume = 300 + 180 * std::abs(std::sin(i * 0.37));
        auto candle = std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(kFirstTime + i * kBar, std::round(open * 100000) / 100000,
                                    std::round(high * 100000) / 100000, std::round(low * 100000) / 100000, close,
                                    volume));
        closes.push_back(close);
        std::vector<double> averages;
        for (const int period : {5, 10, 30}) {
            // Early candles average the closes there are: the third candle's MA10 is the mean of
            // three. The lines thus start at the first candle.
            const int n = std::min<int>(period, static_cast<int>(closes.size()));
            double sum = 0;
            for (int k = 0; k < n; ++k)
                sum += closes[closes.size() - 1 - k];
            averages.push_back(sum / n);
        }
        candle->maValues = averages;
        // Fixed shares of this candle's own volume, not means over earlier ones: 300 gives 285 and
        // 270.
        candle->volumeMa5 = volume * 0.95;
        candle->volumeMa10 = volume * 0.9;
        // Exponential averages weigh the new value by 2 / (n + 1), so 13, 27 and 10 stand for
        // periods 12, 26 and 9. The signal follows the difference of the other two and must be
        // updated after them.
        fast += (close - fast) * 2.0 / 13;
        slow += (close - slow) * 2.0 / 27;
        signal += (fast - slow - signal) * 2.0 / 10;
        candle->macdLine = fast - slow;
        candle->macdSignal = signal;
        candle->macdHistogram = fast - slow - signal;
        list->push_back(std::move(candle));
    }
    return list;
}

// The chart colours of the scheme the page is painted in.
ChartColors chartColorsFor(bool dark)
{
    ChartColors colors;
    const quint32 background = dark ? 0xff121e2b : 0xfff5f8fc;
    const quint32 text = dark ? 0xffe6edf5 : 0xff1d2938;
    const quint32 muted = dark ? 0xff95a4b5 : 0xff657589;
    colors.backgroundColors = {background, background};
    colors.gridColor = dark ? 0xff233142 : 0xffd5dee8;
    colors.defaultTextColor = muted;
    colors.horizontalCrossColor = text;
    // The leading byte is the opacity: 0x1e is 30 of 255, so the candles show through this line.
    colors.verticalCrossColor = dark ? 0x1ee6edf5 : 0x1e1d2938;
    colors.crossTextColor = text;
    colors.selectFillColor = dark ? 0xff0d1722 : 0xffffffff;
    colors.selectBorderColor = dark ? 0xff6c7a86 : 0xff95a4b5;
    colors.maxValueColor = text;
    colors.minValueColor = text;
    colors.lineColor = dark ? 0xff14a9ff : 0xff087fc4;
    return colors;
}

ChartTradeMarker demoMarker(const KLineList &candles, int index, bool isBuy, double reveal = 1)
{
    const KLineEntity &candle = *candles[static_cast<std::size_t>(index)];
    ChartTradeMarker marker;
    marker.id = QString::number(index);
    marker.time = candle.time + kBar / 3;
    // Wicks are about 0.00008 or longer, so a price 0.00004 in from the end still lies on the
    // wick. The index isn't checked and must be below kCandles.
    marker.price = isBuy ? candle.low + 0.00004 : candle.high - 0.00004;
    marker.isBuy = isBuy;
    marker.color = isBuy ? 0xff2ebd85 : 0xfff6465d;
    marker.detail = QStringLiteral("0.50 @ %1").arg(marker.price, 0, 'f', 5);
    marker.reveal = reveal;
    return marker;
}

class ChartOverlaysView : public QWidget {
public:
    explicit ChartOverlaysView(QWidget *parent) : QWidget(parent), candles_(demoCandles())
    {
        setMinimumSize(320, 240);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Lightness runs from 0 to 255, and a surface in the lower half counts as dark.
        const bool dark = ColorSchemeExtension::surfaceColor(this).lightness() < 128;
        ChartPainterSetup setup = setupFor(dark);
        // The hovered marker's point is known once a frame is laid out.
        QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
        {
            // This pass has no hover position and its pixels are thrown away; only the marker's
            // laid-out point is kept. The painter below is made after the point is stored, so that
            // it starts from the complete setup.
            ChartPainter placing(setup);
            QPainter canvas(&scratch);
            placing.paint(canvas, QSizeF(size()));
            setup.hoverPosition = placing.tradeMarkerOffset(setup.tradeMarkers[hoveredMarker_]);
        }
        ChartPainter painter(setup);
        QPainter canvas(this);
        painter.paint(canvas, QSizeF(size()));
    }

private:
    ChartPainterSetup setupFor(bool dark) const
    {
        ChartPainterSetup setup;
        setup.candles = candles_;
        setup.chartColors = chartColorsFor(dark);
        setup.maDayList = {5, 10, 30};
        setup.view.maVisibleList = {true, true, true};
        setup.view.mainState = MainState::MA;
        setup.view.secondaryState = SecondaryState::MACD;
        // The divisor is 220 * 11 + 60 = 2480, so a view 1240 wide gets a zoom of 0.5 and the zoom
        // grows in step with the width.
        setup.view.zoomX = width() / (kCandles * 11.0 + 60);
        setup.view.isLongPress = true;
        setup.view.selectX = width() * 0.62;
        setup.chartStyle.candleBodyWidth = 7;
        const KLineList &candles = *candles_;
        // hoveredMarker_ is a position in this list, so adding or moving a marker ahead of the
        // fourth changes which one shows its card.
        setup.tradeMarkers = {demoMarker(candles, 40, true),  demoMarker(candles, 71, false),
                              demoMarker(candles, 104, true), demoMarker(candles, 150, false),
                              demoMarker(candles, 183, true), demoMarker(candles, 212, false, 0.45)};
        // Anchors hold a time and a price, not pixels, so the lines stay on their candles at any
        // size.
        const auto at = [&candles](int index, double price) {
            return ChartDrawAnchor{candles[static_cast<std::size_t>(index)]->time, price};
        };
        const double low = candles[60]->low;
        const double high = candles[170]->high;
        setup.drawings = {{ChartDrawTool::trendLine, at(60, low), at(170, high)},
                          {ChartDrawTool::horizontalLine, at(120, candles[120]->close), std::nullopt},
                          {ChartDrawTool::verticalLine, at(196, candles[196]->close), std::nullopt}};
        return setup;
    }

    KLineListPtr candles_;
    // The sell at candle 150 shows its card.
    std::size_t hoveredMarker_ = 3;
};

class ChartOverlaysPage : public QWidget {
public:
    ChartOverlaysPage()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new ChartOverlaysView(this));
    }
};

} // namespace

std::unique_ptr<QWidget> chartOverlaysGallery() { return std::make_unique<ChartOverlaysPage>(); }

} // namespace tavrin
