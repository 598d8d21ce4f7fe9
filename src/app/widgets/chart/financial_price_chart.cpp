/*
 * Shows a chart view in one of two ways: placed directly in this widget, or inside a
 * FinancialRealtimeChart that asks for the view again on each frame. Construction, setFields and a
 * style change all lead to rebuild, which picks the way from the stored fields. Both ways get
 * their view from chartFor, which reuses an existing widget and only gives it new inputs. The two
 * show methods delete each other's widget first, so realtime_ being set tells chartView which view
 * is current.
 */
#include "app/widgets/chart/financial_price_chart.h"

#include "app/widgets/chart/financial_realtime_chart.h"
#include "app/widgets/theme/theme_scope.h"
#include "candlegraph/view/k_chart_widget.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tavrin {

FinancialPriceChart::FinancialPriceChart(FinancialPriceChartFields fields, QWidget *parent)
    : QWidget(parent), fields_(std::move(fields))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rebuild();
}

FinancialPriceChart::~FinancialPriceChart() = default;

void FinancialPriceChart::setFields(FinancialPriceChartFields fields)
{
    fields_ = std::move(fields);
    rebuild();
}

void FinancialPriceChart::resetView()
{
    if (KChartWidget *view = chartView())
        view->resetView();
}

KChartWidget *FinancialPriceChart::chartView() const
{
    return realtime_ ? realtimeView_.data() : direct_.data();
}

FinancialRealtimeChart *FinancialPriceChart::realtimeChart() const
{
    return realtime_.data();
}

ChartColors FinancialPriceChart::desktopColors(bool dark)
{
    const bool applicationDark = ThemeScope::of(nullptr)->colorScheme.brightness() == Brightness::dark;
    return financialDesktopColors(dark, applicationDark);
}

void FinancialPriceChart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The real-time line's colours and the fill under a line follow the
    // theme.
    if (event->type() == QEvent::StyleChange)
        rebuild();
}

bool FinancialPriceChart::isDark() const
{
    return ThemeScope::of(this)->colorScheme.brightness() == Brightness::dark;
}

void FinancialPriceChart::rebuild()
{
    if (fields_.realtimeWindowSeconds && !fields_.candles->empty())
        showRealtime();
    else
        showDirect();
}

// The presence of a viewport, not realtime_, decides which view is used. The real-time line can
// call this from inside its own constructor, before showRealtime has assigned realtime_.
KChartWidget *FinancialPriceChart::chartFor(std::shared_ptr<const KLineList> candles,
                                             std::optional<ChartTimeViewport> viewport)
{
    const bool frame = viewport.has_value();
    KChartInputs inputs = financialPriceChartInputs(fields_, std::move(candles), std::move(viewport), isDark());
    QPointer<KChartWidget> &view = frame ? realtimeView_ : direct_;
    if (view) {
        view->setInputs(std::move(inputs));
    } else {
        // A frame's view goes into the real-time line's own layout.
        view = new KChartWidget(std::move(inputs), frame ? nullptr : this);
        if (!frame)
            layout()->addWidget(view);
    }
    return view;
}

void FinancialPriceChart::showDirect()
{
    // Deleting the real-time line also deletes the chart view in its layout, so realtimeView_ is
    // cleared with it.
    if (realtime_) {
        delete realtime_.data();
        realtimeView_.clear();
    }
    chartFor(fields_.candles, std::nullopt);
}

void FinancialPriceChart::showRealtime()
{
    if (direct_)
        delete direct_.data();
    FinancialRealtimeChartFields realtime;
    realtime.samples = *fields_.candles;
    realtime.fixedLength = fields_.fixedLength;
    realtime.windowSeconds = *fields_.realtimeWindowSeconds;
    realtime.live = fields_.realtimeLive;
    realtime.mainState = fields_.settings ? fields_.settings->main() : fields_.mainState;
    if (realtime_) {
        // Updating the line in place keeps its motion and its running clock; a new line would
        // start both afresh.
        realtime_->setFields(std::move(realtime));
        return;
    }
    realtime_ = new FinancialRealtimeChart(
        std::move(realtime),
        [this](const KLineList &samples, const ChartTimeViewport &viewport) -> QWidget * {
            // The builder reads fields_ at the time of the call, so later host fields reach the
            // next frame without a new builder.
            return chartFor(std::make_shared<const KLineList>(samples), viewport);
        },
        this);
    layout()->addWidget(realtime_);
}

} // namespace tavrin
