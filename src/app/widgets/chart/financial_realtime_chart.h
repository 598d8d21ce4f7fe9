#pragma once

#include "app/utils/clock/frame_ticker.h"
#include "app/widgets/chart/view_models/financial_realtime_motion.h"
#include "app/widgets/chart/view_models/realtime_chart_clock.h"

#include <QWidget>

#include <functional>

namespace tavrin {

// What the host gives a live price line; it gives new fields whenever its
// state changes.
struct FinancialRealtimeChartFields {
    // Oldest first; the host shows the chart only with samples.
    KLineList samples = {};
    int fixedLength = 2;
    int windowSeconds = 30;
    // Whether the clock runs (frames are produced).
    bool live = true;
    MainState mainState = MainState::NONE;
};

// Builds the chart of one frame from the display samples and the viewport.
// It may hand back the widget it built for the previous frame after
// updating it in place; a different widget replaces the previous one.
using FinancialRealtimeChartBuilder = std::function<QWidget *(const KLineList &, const ChartTimeViewport &)>;

// A live price line over a window of seconds that slides with the clock:
// on every display frame while live it advances the eased motion and hands
// the display samples and viewport to the host's builder. When not live the
// clock and both glides hold.
class FinancialRealtimeChart : public QWidget {
    Q_OBJECT

public:
    FinancialRealtimeChart(FinancialRealtimeChartFields fields, FinancialRealtimeChartBuilder builder,
                           QWidget *parent = nullptr, RealtimeChartClock clock = monotonicRealtimeChartClock());
    ~FinancialRealtimeChart() override;

    // The host's new fields. The price decimals stay those of the first.
    void setFields(FinancialRealtimeChartFields fields);

    const FinancialRealtimeMotion &motion() const noexcept { return motion_; }
    // Frames shown since construction.
    int frames() const noexcept { return frames_; }
    bool isTicking() const;
    QWidget *chart() const noexcept { return chart_; }

private:
    double now() const;
    void updateMotion();
    void onFrame();
    void rebuild();
    void followLive();

    FinancialRealtimeChartFields fields_;
    FinancialRealtimeChartBuilder builder_;
    RealtimeChartClock clock_;
    FinancialRealtimeMotion motion_;
    FrameTicker ticker_{[this] { onFrame(); }};
    int frames_ = 0;
    QWidget *chart_ = nullptr;
};

} // namespace tavrin
