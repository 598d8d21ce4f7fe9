/*
 * Puts a candle chart and a line chart side by side over one shared candle list and taps each of
 * them, so that both show a selection. The constructor sets what each chart displays. Colours wait
 * for showEvent(), which reads the theme in force around the page, and the taps wait one more turn
 * of the event loop. tapAt() sends real mouse events, so the selection takes the same path as a
 * user's tap.
 */
#include "screenshots/chart_view_gallery.h"

#include "app/widgets/theme/theme_scope.h"
#include "candlegraph/view/k_chart_widget.h"
#include "screenshots/gallery_parts.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

namespace tavrin {

namespace {

// 160 hourly candles of a fixed walk, with their moving averages.
std::shared_ptr<const KLineList> demoCandles()
{
    auto list = std::make_shared<KLineList>();
    // The last candle opens one hour before the fixed end time.
    const qint64 start = 1778400000000 - 160LL * 3600000;
    double close = 102.4;
    for (int i = 0; i < 160; ++i) {
        const double open = close;
        // Candle 0 opens at 102.40 and closes at 102.40 + 0.55 + 0.08 = 103.03, with a high of
        // 103.33 and a low of 101.90. The wicks are at least 0.3 long, so rounding to cents can't
        // push the close outside them.
        close = open + 0.9 * std::sin(i * 0.37) + 0.55 * std::cos(i * 1.71) + 0.08;
        const double high = std::max(open, close) + 0.3 + 0.25 * std::abs(std::sin(i * 2.3));
        const double low = std::min(open, close) - 0.3 - 0.2 * std::abs(std::cos(i * 1.9));
        const double vol = 1800 + 900 * std::abs(std::sin(i * 0.83)) + 400 * std::abs(close - open);
        // Prices in cents, as a quote would give them.
        auto cents = [](double price) { return std::round(price * 100) / 100; };
        // Rounded before it is stored and carried over, so the next candle opens exactly at this
        // close.
        close = cents(close);
        list->push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(
            start + i * 3600000LL, open, cents(high), cents(low), close, std::round(vol), std::round(vol * close))));
    }
    // Means the period's values that end at this index. The index must be at least period - 1, or
    // the unsigned subtraction wraps; the callers below check that first.
    auto average = [&list](std::size_t end, int period, auto field) {
        double sum = 0;
        for (int k = 0; k < period; ++k)
            sum += field(*list->at(end - static_cast<std::size_t>(k)));
        return sum / period;
    };
    for (std::size_t i = 0; i < list->size(); ++i) {
        KLineEntity &candle = *list->at(i);
        std::vector<double> ma;
        // A period that isn't full yet gives 0, so that each average keeps its slot: candle 3 has
        // 0 for the 5 period, and candle 4 has the mean of candles 0 to 4.
        for (const int period : {5, 10, 20})
            ma.push_back(i + 1 >= static_cast<std::size_t>(period)
                             ? average(i, period, [](const KLineEntity &c) { return c.close; })
                             : 0);
        candle.maValues = ma;
        if (i >= 4)
            candle.volumeMa5 = average(i, 5, [](const KLineEntity &c) { return c.vol; });
        if (i >= 9)
            candle.volumeMa10 = average(i, 10, [](const KLineEntity &c) { return c.vol; });
    }
    return list;
}

// The chart colours of the light scheme; the dark scheme keeps the
// chart's own.
ChartColors schemeColors(const QWidget *context)
{
    ChartColors colors;
    if (ThemeScope::of(context)->colorScheme.brightness() == Brightness::dark)
        return colors;
    colors.backgroundColors = {0xffffffff, 0xffffffff};
    colors.defaultTextColor = 0xff657589;
    colors.gridColor = 0xffd5dee8;
    colors.selectFillColor = 0xfff5f8fc;
    colors.selectBorderColor = 0xff95a4b5;
    colors.infoWindowNormalColor = 0xff1d2938;
    colors.infoWindowTitleColor = 0xff657589;
    colors.infoWindowUpColor = 0xff1f9d6b;
    colors.infoWindowDownColor = 0xffd63e4d;
    colors.horizontalCrossColor = 0xff1d2938;
    colors.verticalCrossColor = 0x1e1d2938;
    colors.crossTextColor = 0xff1d2938;
    colors.maxValueColor = 0xff1d2938;
    colors.minValueColor = 0xff1d2938;
    colors.lineColor = 0xff087fc4;
    // The line's own colour at 0x44, or 68 of 255, which is about a quarter opaque.
    colors.lineFillTopColor = 0x44087fc4;
    return colors;
}

// A tap on the candle at a share of the chart's width, once the chart
// has painted, and a frame that reports it.
void tapAt(KChartWidget *chart, double share)
{
    // Grabbing renders the chart at once, so it has painted before the tap arrives. In a chart 800
    // by 400, a share of 0.3 gives the point (240, 120).
    chart->grab();
    const QPointF point(chart->width() * share, chart->height() * 0.3);
    // A tap is a press and then a release. Qt reports the buttons still held after the event, so
    // the release carries none.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, chart->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &event);
    }
    chart->grab();
}

class ChartViewGallery : public GalleryPage {
public:
    ChartViewGallery()
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(24, 24, 24, 24);
        row->setSpacing(16);
        const std::shared_ptr<const KLineList> candles = demoCandles();
        KChartInputs candle;
        candle.candles = candles;
        candle.secondaryState = SecondaryState::NONE;
        candle.isTapShowInfoDialog = true;
        candle.mouseWheelZoom = true;
        candle_ = new KChartWidget(candle, this);
        // A copy of the candle chart's inputs that points to the same candles; only the settings
        // changed below differ.
        KChartInputs line = candle;
        line.isLine = true;
        line.mainState = MainState::NONE;
        line.volHidden = true;
        line_ = new KChartWidget(line, this);
        row->addWidget(wrapped(candle_), 3);
        row->addWidget(wrapped(line_), 2);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        GalleryPage::showEvent(event);
        for (KChartWidget *chart : {candle_, line_}) {
            // The inputs are read back, given new colours and set again, so the other settings
            // stay as the constructor left them.
            KChartInputs inputs = chart->inputs();
            inputs.chartColors = schemeColors(this);
            chart->setInputs(std::move(inputs));
        }
        // A zero timer fires once control is back in the event loop, after this show has been
        // handled. With the page as its context, it is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [this] {
            tapAt(candle_, 0.3);
            tapAt(line_, 0.6);
        });
    }

private:
    QWidget *wrapped(KChartWidget *chart)
    {
        auto *card = new GalleryCard(this);
        card->add(chart);
        return card;
    }

    KChartWidget *candle_;
    KChartWidget *line_;
};

} // namespace

std::unique_ptr<QWidget> chartViewGallery()
{
    return std::make_unique<ChartViewGallery>();
}

} // namespace tavrin
