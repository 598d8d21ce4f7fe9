/*
 * Stacks four cards on one page: period toolbars, pickers beside their opened menus, animated
 * numbers, and a realtime chart. The data is fixed and the realtime chart reads a fixed clock, so
 * no part depends on the hour of the run. chartWidgetsGallery() builds it all, but the two
 * changing numbers get their new text only in the page's first showEvent(). The realtime chart
 * passes its samples and viewport to a callback, which hands them to PolylineChart to store and
 * paint.
 */
#include "screenshots/chart_widgets_gallery.h"

#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/chart_menu_entry.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/chart/financial_chart_timeframe_picker.h"
#include "app/widgets/chart/financial_chart_toolbar.h"
#include "app/widgets/chart/financial_realtime_chart.h"
#include "app/widgets/chart/financial_realtime_window_picker.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "screenshots/gallery_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// Both the end of the demo samples and the time the realtime chart is told; the two must agree, or
// the samples move out of its window.
constexpr qint64 demoNowMs = 1778400000000;

FinancialChartToolbarOptions<KlineTypeEnum> marketToolbar(KlineTypeEnum selected)
{
    using K = KlineTypeEnum;
    FinancialChartToolbarOptions<K> options;
    // Labels cover every member of the enum, while the row of periods below lists nine, so a
    // selected period outside the row still has a label.
    for (const auto &member : EnumTraits<K>::members)
        options.labels.emplace_back(member.member,
                                    member.member == K::realTime ? QStringLiteral("分时") : member.label.toString());
    options.periods = {K::realTime, K::oneMinute, K::fiveMinute, K::fifteenMinute, K::thirtyMinute,
                       K::oneHour,  K::fortHour,  K::oneDay,     K::oneWeek};
    options.selected = selected;
    // Keys are made from the enum's value and not its label, so they stay the same when a label is
    // reworded.
    options.periodKey = [](const K &period) { return enumEntry(period).value.toString(); };
    options.keyPrefix = QStringLiteral("financial-chart");
    return options;
}

// An open drop-down drawn in place (a real menu is a window of its own).
class MenuPreview : public QWidget {
public:
    // The current entry is given by its index; an index outside the list marks none of them.
    MenuPreview(const QStringList &labels, int current, ChartMenuEntryLook look, QWidget *parent) : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        // The side margins of one pixel keep the entries off the border that paintEvent() draws
        // beneath them.
        column->setContentsMargins(1, 4, 1, 4);
        column->setSpacing(0);
        for (int i = 0; i < labels.size(); ++i)
            column->addWidget(new ChartMenuEntry(labels[i], i == current, look, this));
        setFixedWidth(140);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // A one-pixel pen is centred on its path, so the inset of half a pixel keeps the whole
        // stroke inside the widget: at a width of 140 the path runs from 0.5 to 139.5.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), FullDesktopMenuStyle::radius,
                             FullDesktopMenuStyle::radius);
        painter.fillPath(shape, FullDesktopPalette::raised(this));
        painter.setPen(FullDesktopPalette::line(this));
        painter.drawPath(shape);
    }
};

// The chart of one frame as a plain line through the display samples.
class PolylineChart : public QWidget {
public:
    using QWidget::QWidget;

    // Keeps its own list and viewport, since painting happens later, when the update is served.
    // The candles themselves are shared and not copied.
    void display(const KLineList &samples, const ChartTimeViewport &viewport)
    {
        samples_ = samples;
        viewport_ = viewport;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), FullDesktopPalette::panel(this));
        painter.setPen(QPen(FullDesktopPalette::line(this), 1, Qt::DashLine));
        for (int i = 1; i < 6; ++i)
            painter.drawLine(QPointF(0, height() * i / 6.0), QPointF(width(), height() * i / 6.0));
        const double spanT = viewport_.endTime() - viewport_.startTime();
        const double spanP = viewport_.maxPrice() - viewport_.minPrice();
        // Before the first display() the viewport is all zeros, so both spans are 0. Leaving here
        // avoids dividing by them and shows just the background and the grid.
        if (samples_.empty() || spanT <= 0 || spanP <= 0)
            return;
        QPainterPath line;
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            // Time runs left to right. Price is measured down from the maximum because y grows
            // downwards: with prices from 99 to 101 and a height of 200, 100.5 lands at (101 -
            // 100.5) / 2 * 200 = 50.
            const QPointF point((double(samples_[i]->time) - viewport_.startTime()) / spanT * width(),
                                (viewport_.maxPrice() - samples_[i]->close) / spanP * height());
            if (i == 0)
                line.moveTo(point);
            else
                line.lineTo(point);
        }
        painter.setPen(QPen(FullDesktopPalette::blue(this), 1.6));
        painter.drawPath(line);
    }

private:
    KLineList samples_;
    ChartTimeViewport viewport_{0, 0, 0, 0};
};

KLineList demoSamples()
{
    KLineList samples;
    // Half-second samples over the last 24 seconds, a gentle wave.
    for (int i = 0; i < 48; ++i) {
        // The last of the 48 samples lies 24000 - 47 * 500 = 500 ms before the fixed time. The
        // small rise per step adds up to 0.094 by then. Open, high, low and close are all the same
        // price, as the chart draws only the close.
        const double price = 100.0 + 0.06 * std::sin(i / 5.0) + 0.002 * i;
        samples.push_back(std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(demoNowMs - 24000 + i * 500, price, price, price, price, 0)));
    }
    return samples;
}

// Takes over the views by giving them the new row as parent, so they may be made without one. They
// keep to the top and to the left, as the stretch at the end takes the spare width.
QWidget *row(QWidget *parent, const QList<QWidget *> &views)
{
    auto *line = new QWidget(parent);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (QWidget *view : views) {
        view->setParent(line);
        layout->addWidget(view, 0, Qt::AlignTop);
    }
    layout->addStretch(1);
    return line;
}

// Numbers change once the page is on screen (a hidden number shows every
// change at once) and hold mid-way.
class ChartWidgetsPage : public GalleryPage {
public:
    using GalleryPage::GalleryPage;
    // Both must be set before the page is first shown, because showEvent() uses them unchecked.
    FinancialAnimatedNumber *rolling = nullptr;
    FinancialAnimatedNumber *sliding = nullptr;

protected:
    void showEvent(QShowEvent *event) override
    {
        GalleryPage::showEvent(event);
        // A page can be shown more than once; the flag lets only the first show start the change.
        if (moved_)
            return;
        moved_ = true;
        rolling->setText(QStringLiteral("$1,240.00"));
        // The hold comes after the new text, as it is the change just begun that is to be stopped,
        // here 60 ms in.
        rolling->holdAt(60ms);
        sliding->setText(QStringLiteral("13"));
        sliding->holdAt(150ms);
    }

private:
    bool moved_ = false;
};

} // namespace

std::unique_ptr<QWidget> chartWidgetsGallery()
{
    auto page = std::make_unique<ChartWidgetsPage>();
    auto *column = new QVBoxLayout(page.get());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto *toolbars = new GalleryCard(page.get());
    toolbars->add(new FinancialChartToolbar(marketToolbar(KlineTypeEnum::oneMinute)));
    // The selected year is not among the toolbar's nine periods, and the width is held at 330, so
    // this one shows an outside choice in a tight space.
    auto *narrow = new FinancialChartToolbar(marketToolbar(KlineTypeEnum::oneYear));
    narrow->setFixedWidth(330);
    toolbars->add(narrow);
    column->addWidget(toolbars);

    auto *pickers = new GalleryCard(page.get());
    // Each pair is a code and a label. The picker's value is matched by code, so it is given as
    // 1h, while the text shown is 1H.
    const ChartPeriodLabels timeframes{{QStringLiteral("1m"), QStringLiteral("1Min")},
                                       {QStringLiteral("5m"), QStringLiteral("5Min")},
                                       {QStringLiteral("1h"), QStringLiteral("1H")},
                                       {QStringLiteral("1d"), QStringLiteral("1D")}};
    auto *timeframe = new FinancialChartTimeframePicker(
        {.pickerKey = QStringLiteral("quant-live-chart-timeframe"), .value = QStringLiteral("1h"), .options = timeframes});
    auto *window = new FinancialRealtimeWindowPicker({.windowSeconds = 30, .pickerKey = QStringLiteral("financial-realtime-window")});
    QStringList timeframeLabels;
    for (const auto &[code, label] : timeframes)
        timeframeLabels << fullDesktopText(label);
    QStringList windowLabels;
    // Taken from the picker's own choices and label function, so the drawn menu lists what the
    // picker offers.
    for (const int seconds : FinancialRealtimeWindowPicker::choices)
        windowLabels << fullDesktopText(FinancialRealtimeWindowPicker::label(seconds));
    ChartMenuEntryLook windowLook;
    windowLook.horizontalPadding = 8;
    windowLook.checkLeading = false;
    windowLook.highlightCurrent = true;
    // Index 2 is the third timeframe, 1h, the same as the picker's value; change the two together.
    pickers->add(row(pickers, {timeframe, new MenuPreview(timeframeLabels, 2, ChartMenuEntryLook{}, nullptr), window,
                               new MenuPreview(windowLabels, 2, windowLook, nullptr)}));
    column->addWidget(pickers);

    auto *numbers = new GalleryCard(page.get());
    TextStyle figure = TextSchemeExtension::titleLargeTextStyle(page.get());
    figure.fontWeight = 700;
    const FinancialAnimatedNumberOptions options{.style = figure};
    page->rolling = new FinancialAnimatedNumber(QStringLiteral("$1,234.50"), options, 1);
    page->sliding = new FinancialAnimatedNumber(QStringLiteral("12"), options, 2);
    numbers->add(row(numbers, {new FinancialAnimatedNumber(QStringLiteral("$1,234.50"), options, 0), page->rolling,
                               page->sliding, new FinancialAnimatedNumber(QStringLiteral("+3.20%"), options, 3)}));
    // The search goes down through the row inside the card, so it finds all four numbers. The
    // minimum width keeps the columns even, though the texts differ in length.
    for (auto *number : numbers->findChildren<FinancialAnimatedNumber *>())
        number->setMinimumWidth(140);
    column->addWidget(numbers);

    auto *line = new GalleryCard(page.get());
    auto *canvas = new PolylineChart;
    canvas->setMinimumHeight(200);
    // The samples span 24 seconds, less than the window of 30. The callback returns the same
    // canvas however often it is called, so a new frame updates that widget and makes no other.
    // The last argument replaces the clock with the fixed time.
    auto *chart = new FinancialRealtimeChart(
        {.samples = demoSamples(), .fixedLength = 2, .windowSeconds = 30, .live = false},
        [canvas](const KLineList &samples, const ChartTimeViewport &viewport) {
            canvas->display(samples, viewport);
            return canvas;
        },
        nullptr, [] { return double(demoNowMs); });
    line->add(chart);
    // The only card with a stretch factor, so spare height goes to the chart and the cards above
    // keep their natural size.
    column->addWidget(line, 1);
    return page;
}

} // namespace tavrin
