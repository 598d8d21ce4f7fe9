#pragma once

#include "app/widgets/chart/financial_price_chart_inputs.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

class FinancialRealtimeChart;
class KChartWidget;

// The desktop price chart: the chart view in the desktop look with the
// host's settings, professional panes and markers, or, for a real-time
// window with samples, the real-time line that slides with the clock and
// draws each frame through the chart view. The host keeps the candles and
// the settings and hands new fields on every change; the chart view stays
// the same widget, so zoom, scroll and selection carry over.
class FinancialPriceChart : public QWidget {
public:
    explicit FinancialPriceChart(FinancialPriceChartFields fields, QWidget *parent = nullptr);
    ~FinancialPriceChart() override;

    void setFields(FinancialPriceChartFields fields);
    // The chart view starts afresh: zoom, scroll and selection back at
    // their defaults.
    void resetView();
    const FinancialPriceChartFields &fields() const noexcept { return fields_; }

    // The chart view of the last build (inside the real-time line when one
    // is shown).
    KChartWidget *chartView() const;
    // The real-time line, while one is shown.
    FinancialRealtimeChart *realtimeChart() const;

    // The desktop colours for the application's current theme.
    static ChartColors desktopColors(bool dark);
    static ChartStyle desktopStyle() { return financialDesktopStyle(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    bool isDark() const;
    void rebuild();
    void showDirect();
    void showRealtime();
    // The chart view of the candles, or of one frame of the real-time line
    // (with its viewport); made at first use and then updated.
    KChartWidget *chartFor(std::shared_ptr<const KLineList> candles, std::optional<ChartTimeViewport> viewport);

    FinancialPriceChartFields fields_;
    QPointer<KChartWidget> direct_;
    QPointer<FinancialRealtimeChart> realtime_;
    QPointer<KChartWidget> realtimeView_;
};

} // namespace tavrin
