/*
 * Drives a price line that slides with a clock. New fields go into the motion, the ticker is
 * started or stopped to match the live flag, and each tick advances the motion and hands its
 * samples and viewport to the builder. The motion must be updated before the ticker starts,
 * because starting draws a frame at once.
 */
#include "app/widgets/chart/financial_realtime_chart.h"

#include <QVBoxLayout>

namespace tavrin {

FinancialRealtimeChart::FinancialRealtimeChart(FinancialRealtimeChartFields fields,
                                               FinancialRealtimeChartBuilder builder, QWidget *parent,
                                               RealtimeChartClock clock)
    : QWidget(parent), fields_(std::move(fields)), builder_(std::move(builder)), clock_(std::move(clock)),
      motion_(fields_.fixedLength)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    updateMotion();
    followLive();
    // A live chart has already drawn its first frame in followLive; a held one has no ticks and
    // needs this single build.
    if (!isTicking())
        rebuild();
}

FinancialRealtimeChart::~FinancialRealtimeChart() = default;

double FinancialRealtimeChart::now() const { return clock_(); }

void FinancialRealtimeChart::updateMotion()
{
    double clock = now();
    // A held clock stays where it stopped, so that a new price becomes the
    // target without being shown until the clock runs again.
    if (!fields_.live && motion_.now() && *motion_.now() != 0)
        clock = *motion_.now();
    // The window is passed in milliseconds, 30 seconds becoming 30000, and is widened first so the
    // product cannot overflow an int.
    motion_.update(fields_.samples, qint64(fields_.windowSeconds) * 1000, fields_.mainState, clock);
}

void FinancialRealtimeChart::setFields(FinancialRealtimeChartFields fields)
{
    fields_ = std::move(fields);
    updateMotion();
    followLive();
    rebuild();
}

void FinancialRealtimeChart::followLive()
{
    if (fields_.live && !ticker_.isRunning()) {
        ticker_.start();
        // A starting ticker shows its first frame at once.
        onFrame();
    } else if (!fields_.live && ticker_.isRunning()) {
        ticker_.stop();
    }
}

bool FinancialRealtimeChart::isTicking() const { return ticker_.isRunning(); }

void FinancialRealtimeChart::onFrame()
{
    motion_.advance(now());
    ++frames_;
    rebuild();
}

void FinancialRealtimeChart::rebuild()
{
    // Without a centre there is no viewport to build from, so the current chart stays as it is.
    if (!builder_ || !motion_.center())
        return;
    QWidget *built = builder_(motion_.displayData(), motion_.viewport());
    if (built == chart_)
        return;
    if (chart_) {
        layout()->removeWidget(chart_);
        chart_->hide();
        chart_->deleteLater();
    }
    chart_ = built;
    if (chart_) {
        layout()->addWidget(chart_);
        chart_->show();
    }
}

} // namespace tavrin
